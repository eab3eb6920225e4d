# Unit tests of the puzzle stage (dot, dots layer, pictures layer, stage), the theme backgrounds,
# the map scenery and the mascot, and their headless scenario runs.
# The puzzle's files with what they call, as a library of their own, so these tests build while
# other game modules are half-way written.
file(GLOB PW_PUZZLE_SRCS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/game/comp-dot.cpp ${CMAKE_SOURCE_DIR}/game/comp-dots-layer.cpp
    ${CMAKE_SOURCE_DIR}/game/comp-assets-layer.cpp ${CMAKE_SOURCE_DIR}/game/comp-dots-stage.cpp
    ${CMAKE_SOURCE_DIR}/game/comp_parallax.cpp ${CMAKE_SOURCE_DIR}/game/comp_cloud_layer.cpp
    ${CMAKE_SOURCE_DIR}/game/comp_windmill.cpp ${CMAKE_SOURCE_DIR}/game/comp_background_*.cpp
    ${CMAKE_SOURCE_DIR}/game/Classes/Animal.cpp ${CMAKE_SOURCE_DIR}/game/Classes/AnimalAnimation.cpp
    ${CMAKE_SOURCE_DIR}/game/context.cpp ${CMAKE_SOURCE_DIR}/game/globals.cpp ${CMAKE_SOURCE_DIR}/game/config.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_easingx.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_easingx_equations.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_lib_emitter.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_sound-control.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_device.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_localization.cpp)
add_library(game_puzzle_parts STATIC ${PW_PUZZLE_SRCS})
target_include_directories(game_puzzle_parts PUBLIC ${CMAKE_SOURCE_DIR})
foreach(lib engine_core engine_data engine_prefs engine_display engine_input engine_anim engine_skeleton
    engine_audio engine_native engine_net engine_app engine_scene engine_text)
  if(TARGET ${lib})
    target_link_libraries(game_puzzle_parts PUBLIC ${lib})
  endif()
endforeach()
pw_test(test_game_puzzle DIR tests/game/puzzle DEPS game_puzzle_parts)
