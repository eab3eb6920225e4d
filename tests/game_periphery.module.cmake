# The modules no road of the game opens, each on a stage of a test build of the program, looked
# at on two screen shapes; and the information scene's apps list against a loopback service on
# the real program.
if(PW_TESTS AND TARGET game)
  add_executable(pw_periphery_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/periphery/periphery_scenes.cpp)
  target_link_libraries(pw_periphery_scenes PRIVATE game)
endif()
if(PW_TESTS AND PW_ASSETS AND TARGET pw_periphery_scenes)
  set(PW_PE_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/periphery)
  set(PW_PE_OUT ${CMAKE_BINARY_DIR}/scenarios/periphery)
  file(MAKE_DIRECTORY ${PW_PE_OUT})
  foreach(device ipad android-phone)
    add_test(NAME scenario.periphery_screens_${device}
      COMMAND bash ${PW_PE_SC}/screens.sh $<TARGET_FILE:pw_periphery_scenes> $<TARGET_FILE:pw_tree_query>
        ${CMAKE_BINARY_DIR}/assets
        ${PW_PE_OUT}/${device} ${device}
      WORKING_DIRECTORY ${PW_PE_OUT})
    set_tests_properties(scenario.periphery_screens_${device} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
  if(TARGET pindlewick AND TARGET pw_photo_server)
    add_test(NAME scenario.periphery_apps_list
      COMMAND bash ${PW_PE_SC}/apps_list.sh $<TARGET_FILE:pindlewick> $<TARGET_FILE:pw_photo_server>
        ${CMAKE_BINARY_DIR}/assets ${PW_PE_OUT}/apps-list
      WORKING_DIRECTORY ${PW_PE_OUT})
    set_tests_properties(scenario.periphery_apps_list PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endif()
