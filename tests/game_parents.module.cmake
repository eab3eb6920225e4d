# Headless scenario runs of the parents' area (the gate, the information panel, the more-apps
# page, the Android parents' and more-apps scenes), on the real start-up with a small landing
# stand-in whose two buttons take the roads.
if(PW_TESTS AND TARGET game)
  add_executable(pw_parents_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/parents/parents_scenes.cpp)
  target_link_libraries(pw_parents_scenes PRIVATE game)
endif()
if(PW_TESTS AND PW_ASSETS AND TARGET pw_parents_scenes)
  set(PW_PA_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/parents)
  set(PW_PA_OUT ${CMAKE_BINARY_DIR}/scenarios/parents)
  file(MAKE_DIRECTORY ${PW_PA_OUT})
  foreach(sc ios_roads:ipad ios_roads:iphone android_roads:android-phone)
    string(REPLACE ":" ";" parts ${sc})
    list(GET parts 0 name)
    list(GET parts 1 device)
    add_test(NAME scenario.parents_${name}_${device}
      COMMAND bash ${PW_PA_SC}/run.sh $<TARGET_FILE:pw_parents_scenes> ${CMAKE_BINARY_DIR}/assets
        ${PW_PA_OUT}/${device} ${name} ${device}
      WORKING_DIRECTORY ${PW_PA_OUT})
    set_tests_properties(scenario.parents_${name}_${device} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
# The same roads on the real program from its landing scene, once that scene is in the tree.
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick AND EXISTS ${CMAKE_SOURCE_DIR}/game/scene-theme-menu.cpp)
  foreach(sc program_ios:ipad program_android:android-phone)
    string(REPLACE ":" ";" parts ${sc})
    list(GET parts 0 name)
    list(GET parts 1 device)
    add_test(NAME scenario.parents_${name}
      COMMAND bash ${PW_PA_SC}/run.sh $<TARGET_FILE:pindlewick> ${CMAKE_BINARY_DIR}/assets ${PW_PA_OUT}/${device} ${name}
        ${device}
      WORKING_DIRECTORY ${PW_PA_OUT})
    set_tests_properties(scenario.parents_${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
