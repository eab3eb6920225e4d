# The monkey: a seeded random player over the whole game from its first screen, with the
# loopback photo store, under the sanitized build's leak checks (tests/scenarios/monkey/).
# scripts/monkey.sh runs it longer, with any seed.
if(PW_TESTS AND PW_ASSETS AND TARGET game AND TARGET pw_photo_server)
  add_executable(pw_monkey ${CMAKE_SOURCE_DIR}/tests/scenarios/monkey/monkey.cpp)
  target_link_libraries(pw_monkey PRIVATE game)
  # About two minutes of wall time; a failure prints the frames that replay it. Seed 43 plays
  # on the Android tablet, whose parents' area has scenes of its own.
  set(PW_MONKEY_SECONDS 120 CACHE STRING "Wall-time seconds of the monkey's run in ctest")
  add_test(NAME scenario.monkey
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/monkey/run.sh $<TARGET_FILE:pw_monkey>
      $<TARGET_FILE:pw_photo_server> ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/photo-store
      ${CMAKE_BINARY_DIR}/scenarios/monkey 43 100000000 "" ${PW_MONKEY_SECONDS}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(scenario.monkey PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 900)
endif()
