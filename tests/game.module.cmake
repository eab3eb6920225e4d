# Unit tests of the game's modules: tests/game/ mirrors game/ (tests/game/common/... for
# game/common/...), each on one TestRun (tests/game/test_run.h).
if(TARGET game)
  pw_test(test_game DIR tests/game DEPS game)
  if(TARGET test_game)
    # The photo cache's download tests: a loopback server answers the cache's requests.
    target_sources(test_game PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/net/test_server.cpp)
  endif()
endif()
