# The washing game's headless scenario runs on the real program and the stand-in tree (its unit
# tests are in the game's one test program).

if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick)
  set(PW_WASH_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/washing)
  set(PW_WASH_SC_OUT ${CMAKE_BINARY_DIR}/scenarios/washing)
  file(MAKE_DIRECTORY ${PW_WASH_SC_OUT})
  # Two animals of two themes; the first replays, the second goes home.
  add_test(NAME scenario.washing_cow_replay
    COMMAND bash ${PW_WASH_SC}/game.sh $<TARGET_FILE:pindlewick> ${CMAKE_BINARY_DIR}/assets ${PW_WASH_SC_OUT} Cow replay)
  add_test(NAME scenario.washing_giraffe_home
    COMMAND bash ${PW_WASH_SC}/game.sh $<TARGET_FILE:pindlewick> ${CMAKE_BINARY_DIR}/assets ${PW_WASH_SC_OUT} Giraffe home)
  add_test(NAME scenario.washing_back_with_tool_held
    COMMAND bash ${PW_WASH_SC}/back_held.sh $<TARGET_FILE:pindlewick> ${CMAKE_BINARY_DIR}/assets ${PW_WASH_SC_OUT})
  set_tests_properties(scenario.washing_cow_replay scenario.washing_giraffe_home scenario.washing_back_with_tool_held
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
