# Unit tests of the shared motion and effects (the game's tween engine and easings, display
# utilities, pass-through scene, celebration, emitters) and their headless scenario runs.
# The motion files with what they call, as a library of their own, so these tests build while
# other game modules are half-way written.
file(GLOB PW_MOTION_SRCS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/game/common/comp_easingx*.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_fx.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_lib_emitter.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_baloon_emitter.cpp
    ${CMAKE_SOURCE_DIR}/game/Classes/Text.cpp ${CMAKE_SOURCE_DIR}/game/Classes/Background.cpp
    ${CMAKE_SOURCE_DIR}/game/Classes/Util/Overlay.cpp ${CMAKE_SOURCE_DIR}/game/Classes/Util/Collision.cpp
    ${CMAKE_SOURCE_DIR}/game/transition-helper.cpp
    ${CMAKE_SOURCE_DIR}/game/context.cpp ${CMAKE_SOURCE_DIR}/game/globals.cpp ${CMAKE_SOURCE_DIR}/game/config.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_sound-control.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_backbutton.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_device.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_localization.cpp)
add_library(game_motion_parts STATIC ${PW_MOTION_SRCS})
target_include_directories(game_motion_parts PUBLIC ${CMAKE_SOURCE_DIR})
foreach(lib engine_core engine_data engine_prefs engine_display engine_input engine_anim engine_scene
    engine_audio engine_native engine_net engine_app engine_physics engine_text)
  if(TARGET ${lib})
    target_link_libraries(game_motion_parts PUBLIC ${lib})
  endif()
endforeach()
pw_test(test_game_motion DIR tests/game/motion DEPS game_motion_parts)
