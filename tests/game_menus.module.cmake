# The menus on the real program, by taps only, on the stand-in tree.
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick)
  set(PW_MN_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/menus)
  set(PW_MN_OUT ${CMAKE_BINARY_DIR}/scenarios/menus)
  file(MAKE_DIRECTORY ${PW_MN_OUT})
  foreach(sc tour settings roads_ios roads_ios_old roads_android screens_ipad screens_iphone)
    add_test(NAME scenario.menus_${sc}
      COMMAND bash ${PW_MN_SC}/run.sh ${sc} $<TARGET_FILE:pindlewick> $<TARGET_FILE:pw_tree_query>
        ${CMAKE_BINARY_DIR}/assets ${PW_MN_OUT}/${sc}
      WORKING_DIRECTORY ${PW_MN_OUT})
    set_tests_properties(scenario.menus_${sc} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
