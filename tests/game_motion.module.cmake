# Headless scenario runs of the shared motion and effects.

# The celebration played headless on a test scene of its own (the real start-up, then the
# scenario's scenes), checked through the act log.
if(PW_TESTS AND TARGET game)
  add_executable(pw_motion_scenario ${CMAKE_SOURCE_DIR}/tests/scenarios/motion/motion_scenario_app.cpp)
  target_link_libraries(pw_motion_scenario PRIVATE game)
  set(PW_MOTION_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/motion)
  set(PW_MOTION_SC_OUT ${CMAKE_BINARY_DIR}/scenarios/motion)
  file(MAKE_DIRECTORY ${PW_MOTION_SC_OUT})
  # The rays swallow the tap on the puzzle made during the celebration: only the one after it counts.
  set(PW_MOTION_CHECK_celebration 1 "tap puzzle")
  set(PW_MOTION_CHECK_celebration_leave - -)
  foreach(sc celebration celebration_leave)
    add_test(NAME scenario.motion_${sc}
      COMMAND bash ${PW_MOTION_SC}/run.sh ${PW_MOTION_SC_OUT}/${sc}.log ${PW_MOTION_CHECK_${sc}}
        $<TARGET_FILE:pw_motion_scenario> --headless --seed 5 --assets ${CMAKE_BINARY_DIR}/assets
        --data ${PW_MOTION_SC_OUT}/${sc}-data --log ${PW_MOTION_SC_OUT}/${sc}.log --script ${PW_MOTION_SC}/${sc}.txt
      WORKING_DIRECTORY ${PW_MOTION_SC_OUT})
    set_tests_properties(scenario.motion_${sc} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
