# Unit tests of the landing scene, the theme map with its game entries and the settings window.
pw_test(test_game_menus DIR tests/game/menus DEPS game)
