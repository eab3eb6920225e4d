# Unit tests of the mini-game scenes (the memory and sorting games' own parts are in
# test_game_quiz, with the mini-games' common parts).
if(TARGET game)
  pw_test(test_game_minigames DIR tests/game/Scenes DEPS game)
endif()

# The memory game at each level and two sorting sets, played headless on the real program from
# their scenes; the checks read the act log (tests/scenarios/minigames/play.py).
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick)
  set(PW_MG_OUT ${CMAKE_BINARY_DIR}/scenarios/minigames)
  file(MAKE_DIRECTORY ${PW_MG_OUT})
  set(PW_MG_CASES "memory 1 ipad" "memory 2 ipad" "memory 3 ipad" "memory 4 ipad" "memory 5 ipad"
    "memory 3 iphone" "memory 5 iphone" "sorting ipad" "sorting iphone")
  foreach(c ${PW_MG_CASES})
    separate_arguments(args UNIX_COMMAND "${c}")
    list(POP_BACK args device)
    string(REPLACE " " "_" name "${c}")
    add_test(NAME scenario.minigames_${name}
      COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/scenarios/minigames/play.py ${args} --
        $<TARGET_FILE:pindlewick> ${CMAKE_BINARY_DIR}/assets ${PW_MG_OUT} ${device}
      WORKING_DIRECTORY ${PW_MG_OUT})
    set_tests_properties(scenario.minigames_${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
