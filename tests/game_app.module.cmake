# Unit tests of the app frame (configuration, tables, device, strings, sound, back key, start-up)
# and its headless scenario runs.
if(NOT TARGET pindlewick_game)
  # Until the game's own module file exists: a game library of the app frame's files alone.
  file(GLOB PW_APP_FRAME_SRCS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/game/config.cpp ${CMAKE_SOURCE_DIR}/game/context.cpp
    ${CMAKE_SOURCE_DIR}/game/globals.cpp ${CMAKE_SOURCE_DIR}/game/main.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_sound-control.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_backbutton.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_device.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_localization.cpp)
  add_library(pindlewick_game STATIC ${PW_APP_FRAME_SRCS})
  target_include_directories(pindlewick_game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(pindlewick_game PUBLIC engine_core engine_data engine_prefs engine_display)
endif()
pw_test(test_game_app DIR tests/game/app DEPS pindlewick_game)
