# Unit tests of the shared motion and effects (the game's tween engine and easings, display
# utilities, pass-through scene, celebration, emitters) and their headless scenario runs.
if(NOT TARGET pindlewick_game)
  pw_library(pindlewick_game DIR game DEPS engine_core engine_data engine_prefs engine_display)
endif()
pw_test(test_game_motion DIR tests/game/motion DEPS pindlewick_game engine_anim engine_input engine_scene)
