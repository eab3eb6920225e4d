# Scenario tests: the real program and a test build with engine-only scenes, run headless
# through scripts; their outputs land in the build's scenarios/ folder.
if(PW_TESTS)
  add_executable(pw_scenario_app ${CMAKE_SOURCE_DIR}/tests/scenarios/scenario_app.cpp)
  target_link_libraries(pw_scenario_app PRIVATE engine_app)
  add_executable(pw_golden_compare ${CMAKE_SOURCE_DIR}/tests/scenarios/golden_compare.cpp)
  target_link_libraries(pw_golden_compare PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
  add_executable(pw_tree_query ${CMAKE_SOURCE_DIR}/tests/scenarios/tree_query.cpp)
  target_link_libraries(pw_tree_query PRIVATE nlohmann_json::nlohmann_json)

  set(PW_SC ${CMAKE_SOURCE_DIR}/tests/scenarios)
  set(PW_SC_OUT ${CMAKE_BINARY_DIR}/scenarios)
  file(MAKE_DIRECTORY ${PW_SC_OUT})
  set(PW_SC_ENV "SDL_AUDIODRIVER=dummy")

  add_test(NAME scenario.slide_tap_golden
    COMMAND bash ${PW_SC}/golden.sh $<TARGET_FILE:pw_scenario_app> $<TARGET_FILE:pw_golden_compare>
      ${PW_SC}/slide_tap_golden.txt slide_tap_effects.png ${PW_SC}/golden/slide_tap_effects.png
    WORKING_DIRECTORY ${PW_SC_OUT})
  add_test(NAME scenario.program_starts
    COMMAND bash ${PW_SC}/check.sh 0 "" $<TARGET_FILE:pindlewick> --headless --script ${PW_SC}/program_starts.txt
      --data ${PW_SC_OUT}/data --log ${PW_SC_OUT}/program_starts.log
    WORKING_DIRECTORY ${PW_SC_OUT})
  add_test(NAME scenario.expect_fails_names_line
    COMMAND bash ${PW_SC}/check.sh 1 "script line 2: expect-scene nowhere failed"
      $<TARGET_FILE:pindlewick> --headless --script ${PW_SC}/expect_fails.txt --data ${PW_SC_OUT}/data
    WORKING_DIRECTORY ${PW_SC_OUT})
  add_test(NAME scenario.bad_line_names_line
    COMMAND bash ${PW_SC}/check.sh 2 "line 2: unknown command 'jump'"
      $<TARGET_FILE:pindlewick> --headless --script ${PW_SC}/bad_line.txt --data ${PW_SC_OUT}/data
    WORKING_DIRECTORY ${PW_SC_OUT})
  add_test(NAME scenario.bad_flag
    COMMAND bash ${PW_SC}/check.sh 2 "unknown device" $<TARGET_FILE:pindlewick> --device toaster
    WORKING_DIRECTORY ${PW_SC_OUT})
  set_tests_properties(scenario.slide_tap_golden scenario.program_starts scenario.expect_fails_names_line
    scenario.bad_line_names_line scenario.bad_flag PROPERTIES ENVIRONMENT "${PW_SC_ENV}")
  if(PW_ASSETS)
    add_test(NAME scenario.program_puzzle
      COMMAND bash ${PW_SC}/check.sh 0 "" $<TARGET_FILE:pindlewick> --headless --script ${PW_SC}/program_puzzle.txt
        --data ${PW_SC_OUT}/program_puzzle_data --log ${PW_SC_OUT}/program_puzzle.log
      WORKING_DIRECTORY ${PW_SC_OUT})
    set_tests_properties(scenario.program_puzzle PROPERTIES ENVIRONMENT "${PW_SC_ENV}")
    # Frames left unfinished grew a run like this past 1.2 GB; finished, it stays near 250 MB.
    add_test(NAME scenario.headless_memory
      COMMAND python3 ${PW_SC}/peak_memory.py 800 $<TARGET_FILE:pindlewick> --headless
        --script ${PW_SC}/screenshot_waits.txt --data ${PW_SC_OUT}/headless_memory_data
      WORKING_DIRECTORY ${PW_SC_OUT})
    # A small quarantine keeps the sanitizer's own memory out of the figure.
    set_tests_properties(scenario.headless_memory PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::quarantine_size_mb=32")
  endif()
endif()

# The quiz on the real start-up with a player that answers by touch; screenshots of each mode,
# the clock and the dialog with each star count, on a 4:3 and a 16:9 device.
if(PW_TESTS AND PW_ASSETS AND TARGET game)
  add_executable(pw_quiz_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/quiz/quiz_scenes.cpp)
  target_link_libraries(pw_quiz_scenes PRIVATE game)
  foreach(sc stars0_image stars1_sound stars2_image stars3_tf)
    foreach(dev ipad android-phone)
      add_test(NAME scenario.quiz_${sc}_${dev}
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/quiz/run.sh ${sc} ${dev} $<TARGET_FILE:pw_quiz_scenes>
          ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/scenarios/quiz
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(scenario.quiz_${sc}_${dev} PROPERTIES ENVIRONMENT "${PW_SC_ENV}")
    endforeach()
  endforeach()
endif()
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick)
  add_test(NAME scenario.quiz_road
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/quiz/road.sh $<TARGET_FILE:pindlewick> $<TARGET_FILE:pw_tree_query>
      ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/scenarios/quiz
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(scenario.quiz_road PROPERTIES ENVIRONMENT "${PW_SC_ENV}")
endif()
