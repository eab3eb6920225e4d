# Unit tests of the parents' area (the addition gate, the pagers, the information panel, the
# more-apps page, the Android parents' and more-apps scenes and the landing scene's roads into
# them) and their headless scenario runs.
pw_test(test_game_parents DIR tests/game/common DEPS game)
