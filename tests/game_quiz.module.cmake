# Unit tests of the mini-games' common parts and the quiz, and the sheet modules' tables.
if(TARGET game)
  pw_test(test_game_quiz DIR tests/game/Classes DEPS game)
  pw_test(test_game_sheets DIR tests/game/Assets DEPS game)
endif()
