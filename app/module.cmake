# The program: its main() hands the command line and the game's boot to the engine's runner.
add_executable(pindlewick ${CMAKE_SOURCE_DIR}/app/pindlewick.cpp)
target_link_libraries(pindlewick PRIVATE game)
