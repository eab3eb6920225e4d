# Headless scenario runs of the puzzle scene and what follows a solved puzzle, with a loopback
# photo server of their own.

if(PW_TESTS AND TARGET game)
  add_executable(pw_gameplay_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/gameplay/gameplay_scenes.cpp)
  target_link_libraries(pw_gameplay_scenes PRIVATE game)
  add_executable(pw_photo_server ${CMAKE_SOURCE_DIR}/tests/scenarios/gameplay/photo_server.cpp)
  set(PW_GP_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/gameplay)
  set(PW_GP_OUT ${CMAKE_BINARY_DIR}/scenarios/gameplay)
  file(MAKE_DIRECTORY ${PW_GP_OUT})
  foreach(sc cow_easy cow_hard next_and_back photos)
    add_test(NAME scenario.gameplay_${sc}
      COMMAND bash ${PW_GP_SC}/run.sh ${sc} $<TARGET_FILE:pw_gameplay_scenes> $<TARGET_FILE:pw_photo_server>
        ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/photo-store ${PW_GP_OUT}
      WORKING_DIRECTORY ${PW_GP_OUT})
    set_tests_properties(scenario.gameplay_${sc} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
