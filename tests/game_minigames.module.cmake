# Unit tests of the mini-game scenes (the memory and sorting games' own parts are in
# test_game_quiz, with the mini-games' common parts).
if(TARGET game)
  pw_test(test_game_minigames DIR tests/game/Scenes DEPS game)
endif()
