# The roads from the landing scene into the mini-games and back, on the real program by touches
# only, on the stand-in tree; "screens" keeps pictures of the maps' entries and of each game's
# first screen reached by its road.
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick)
  set(PW_RD_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/roads)
  set(PW_RD_OUT ${CMAKE_BINARY_DIR}/scenarios/roads)
  file(MAKE_DIRECTORY ${PW_RD_OUT})
  foreach(road quiz:ipad washing:ipad memory:ipad sorting:ipad screens:ipad screens:iphone)
    string(REPLACE ":" ";" parts ${road})
    list(GET parts 0 sc)
    list(GET parts 1 dev)
    add_test(NAME scenario.roads_${sc}_${dev}
      COMMAND bash ${PW_RD_SC}/run.sh ${sc} ${dev} $<TARGET_FILE:pindlewick> $<TARGET_FILE:pw_tree_query>
        ${CMAKE_BINARY_DIR}/assets ${PW_RD_OUT}/${sc}_${dev}
      WORKING_DIRECTORY ${PW_RD_OUT})
    set_tests_properties(scenario.roads_${sc}_${dev} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
