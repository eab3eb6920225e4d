# Unit tests of the app frame (configuration, tables, device, strings, sound, back key, start-up)
# and its headless scenario runs.
if(NOT TARGET pindlewick_game)
  # Until the game's own module file exists, build the game library from here.
  pw_library(pindlewick_game DIR game DEPS engine_core engine_data engine_prefs engine_display)
endif()
pw_test(test_game_app DIR tests/game/app DEPS pindlewick_game)
