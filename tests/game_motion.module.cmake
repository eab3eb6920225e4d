# Unit tests of the shared motion and effects (the game's tween engine and easings, display
# utilities, pass-through scene, celebration, emitters) and their headless scenario runs.
# The motion files as a library of their own on the app frame's, so these tests build while other
# game modules are half-way written.
file(GLOB PW_MOTION_SRCS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/game/common/comp_easingx*.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_fx.cpp
    ${CMAKE_SOURCE_DIR}/game/common/comp_lib_emitter.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_baloon_emitter.cpp
    ${CMAKE_SOURCE_DIR}/game/Classes/Text.cpp ${CMAKE_SOURCE_DIR}/game/Classes/Background.cpp
    ${CMAKE_SOURCE_DIR}/game/Classes/Util/Overlay.cpp ${CMAKE_SOURCE_DIR}/game/Classes/Util/Collision.cpp
    ${CMAKE_SOURCE_DIR}/game/transition-helper.cpp)
if(TARGET game_app_frame)
  # The start-up makes the tween engine, so the app frame's library already holds it.
  list(FILTER PW_MOTION_SRCS EXCLUDE REGEX "/game/common/comp_easingx[^/]*\\.cpp$")
else()
  file(GLOB PW_MOTION_FRAME_SRCS CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/game/context.cpp ${CMAKE_SOURCE_DIR}/game/globals.cpp ${CMAKE_SOURCE_DIR}/game/config.cpp
      ${CMAKE_SOURCE_DIR}/game/common/comp_sound-control.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_backbutton.cpp
      ${CMAKE_SOURCE_DIR}/game/common/comp_device.cpp ${CMAKE_SOURCE_DIR}/game/common/comp_localization.cpp)
  list(APPEND PW_MOTION_SRCS ${PW_MOTION_FRAME_SRCS})
endif()
add_library(game_motion_parts STATIC ${PW_MOTION_SRCS})
target_include_directories(game_motion_parts PUBLIC ${CMAKE_SOURCE_DIR})
foreach(lib game_app_frame engine_core engine_data engine_prefs engine_display engine_input engine_anim engine_scene
    engine_audio engine_native engine_net engine_app engine_physics engine_text)
  if(TARGET ${lib})
    target_link_libraries(game_motion_parts PUBLIC ${lib})
  endif()
endforeach()
pw_test(test_game_motion DIR tests/game/motion DEPS game_motion_parts)

# The celebration played headless on a test scene of its own (the real start-up, then the
# scenario's scenes), checked through the act log.
if(PW_TESTS AND TARGET game_app_frame)
  add_executable(pw_motion_scenario ${CMAKE_SOURCE_DIR}/tests/scenarios/motion/motion_scenario_app.cpp)
  target_link_libraries(pw_motion_scenario PRIVATE game_motion_parts)
  set(PW_MOTION_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/motion)
  set(PW_MOTION_SC_OUT ${CMAKE_BINARY_DIR}/scenarios/motion)
  file(MAKE_DIRECTORY ${PW_MOTION_SC_OUT})
  # The rays swallow the tap on the puzzle made during the celebration: only the one after it counts.
  set(PW_MOTION_CHECK_celebration 1 "tap puzzle")
  set(PW_MOTION_CHECK_celebration_leave - -)
  foreach(sc celebration celebration_leave)
    add_test(NAME scenario.motion_${sc}
      COMMAND bash ${PW_MOTION_SC}/run.sh ${PW_MOTION_SC_OUT}/${sc}.log ${PW_MOTION_CHECK_${sc}}
        $<TARGET_FILE:pw_motion_scenario> --headless --seed 5 --assets ${CMAKE_BINARY_DIR}/assets
        --data ${PW_MOTION_SC_OUT}/${sc}-data --log ${PW_MOTION_SC_OUT}/${sc}.log --script ${PW_MOTION_SC}/${sc}.txt
      WORKING_DIRECTORY ${PW_MOTION_SC_OUT})
    set_tests_properties(scenario.motion_${sc} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
