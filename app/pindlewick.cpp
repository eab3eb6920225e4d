/*
 * Hands game::boot to the engine's runner, whose result becomes the exit status.
 */
#include "engine/app/program.h"
#include "game/boot.h"

int main(int argc, char** argv) { return engine::runProgram(argc, argv, game::boot); }
