# Headless scenario runs of the puzzle stage, the theme backgrounds and the mascot.

# The puzzle's test program (the game's start-up plus scenes showing one piece alone) and its
# headless scripts with their goldens; the benchmark of a Hard puzzle's frame.
if(TARGET game)
  add_executable(pw_puzzle_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/puzzle/puzzle_scenes.cpp)
  target_link_libraries(pw_puzzle_scenes PRIVATE game)
  if(PW_TESTS)
    set(PW_PZ ${CMAKE_SOURCE_DIR}/tests/scenarios/puzzle)
    set(PW_PZ_OUT ${CMAKE_BINARY_DIR}/scenarios/puzzle)
    file(MAKE_DIRECTORY ${PW_PZ_OUT})
    set(PW_PZ_RUN bash ${CMAKE_SOURCE_DIR}/tests/scenarios/golden.sh $<TARGET_FILE:pw_puzzle_scenes>
      $<TARGET_FILE:pw_golden_compare>)
    add_test(NAME scenario.puzzle_stage_easy
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/stage_easy.txt
        stage_half.png ${PW_PZ}/golden/stage_half.png stage_revealed.png ${PW_PZ}/golden/stage_revealed.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_stage_letters
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/check.sh 0 "" $<TARGET_FILE:pw_puzzle_scenes> --headless
        --script ${PW_PZ}/stage_letters.txt --data ${PW_PZ_OUT}/data --log ${PW_PZ_OUT}/stage_letters.log
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_dot_shapes
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/dots_shapes.txt dots_shapes.png ${PW_PZ}/golden/dots_shapes.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_backgrounds
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/backgrounds.txt
        background_farm_small.png ${PW_PZ}/golden/background_farm_small.png
        background_grassland_yellow.png ${PW_PZ}/golden/background_grassland_yellow.png
        background_jungle_treetop.png ${PW_PZ}/golden/background_jungle_treetop.png
        background_watter_searock.png ${PW_PZ}/golden/background_watter_searock.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_mascot
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/check.sh 0 "" $<TARGET_FILE:pw_puzzle_scenes> --headless
        --script ${PW_PZ}/mascot.txt --data ${PW_PZ_OUT}/data --log ${PW_PZ_OUT}/mascot.log
      WORKING_DIRECTORY ${PW_PZ_OUT})
    set_tests_properties(scenario.puzzle_stage_easy scenario.puzzle_stage_letters scenario.puzzle_dot_shapes scenario.puzzle_backgrounds
      scenario.puzzle_mascot PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;PW_PROGRAM_FLAGS=--data ${PW_PZ_OUT}/data")
  endif()
endif()
