# Unit tests of the puzzle stage (dot, dots layer, pictures layer, stage), the theme backgrounds,
# the map scenery and the mascot, and their headless scenario runs.
# The tests link the game's library; while it is not there, the puzzle's files with what they
# call make a library of their own.
if(TARGET game)
  set(PW_PUZZLE_LIB game)
else()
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
  set(PW_PUZZLE_LIB game_puzzle_parts)
endif()
pw_test(test_game_puzzle DIR tests/game/puzzle DEPS ${PW_PUZZLE_LIB})

# The puzzle's test program (the game's start-up plus scenes showing one piece alone) and its
# headless scripts with their goldens; the benchmark of a Hard puzzle's frame.
if(TARGET game)
  add_executable(pw_puzzle_scenes ${CMAKE_SOURCE_DIR}/tests/scenarios/puzzle/puzzle_scenes.cpp)
  target_link_libraries(pw_puzzle_scenes PRIVATE game)
  if(PW_TESTS)
    set(PW_PZ ${CMAKE_SOURCE_DIR}/tests/scenarios/puzzle)
    set(PW_PZ_OUT ${CMAKE_BINARY_DIR}/scenarios/puzzle)
    file(MAKE_DIRECTORY ${PW_PZ_OUT})
    set(PW_PZ_RUN bash ${CMAKE_SOURCE_DIR}/tests/scenarios/golden.sh $<TARGET_FILE:pw_puzzle_scenes>
      $<TARGET_FILE:pw_golden_compare>)
    add_test(NAME scenario.puzzle_stage_easy
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/stage_easy.txt
        stage_half.png ${PW_PZ}/golden/stage_half.png stage_revealed.png ${PW_PZ}/golden/stage_revealed.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_stage_letters
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/check.sh 0 "" $<TARGET_FILE:pw_puzzle_scenes> --headless
        --script ${PW_PZ}/stage_letters.txt --data ${PW_PZ_OUT}/data --log ${PW_PZ_OUT}/stage_letters.log
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_dot_shapes
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/dots_shapes.txt dots_shapes.png ${PW_PZ}/golden/dots_shapes.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_backgrounds
      COMMAND ${PW_PZ_RUN} ${PW_PZ}/backgrounds.txt
        background_farm_small.png ${PW_PZ}/golden/background_farm_small.png
        background_grassland_yellow.png ${PW_PZ}/golden/background_grassland_yellow.png
        background_jungle_treetop.png ${PW_PZ}/golden/background_jungle_treetop.png
        background_watter_searock.png ${PW_PZ}/golden/background_watter_searock.png
      WORKING_DIRECTORY ${PW_PZ_OUT})
    add_test(NAME scenario.puzzle_mascot
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/check.sh 0 "" $<TARGET_FILE:pw_puzzle_scenes> --headless
        --script ${PW_PZ}/mascot.txt --data ${PW_PZ_OUT}/data --log ${PW_PZ_OUT}/mascot.log
      WORKING_DIRECTORY ${PW_PZ_OUT})
    set_tests_properties(scenario.puzzle_stage_easy scenario.puzzle_stage_letters scenario.puzzle_dot_shapes scenario.puzzle_backgrounds
      scenario.puzzle_mascot PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;PW_PROGRAM_FLAGS=--data ${PW_PZ_OUT}/data")
  endif()
  if(PW_BENCH)
    add_executable(pw_bench_puzzle ${CMAKE_SOURCE_DIR}/bench/puzzle_bench.cpp)
    target_link_libraries(pw_bench_puzzle PRIVATE game)
    target_compile_definitions(pw_bench_puzzle PRIVATE PW_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(PW_TESTS)
      # Only that it runs: its figures are read by people, never asserted.
      add_test(NAME bench.smoke_puzzle
        COMMAND $<TARGET_FILE:pw_bench_puzzle> --frames 60 --data ${CMAKE_BINARY_DIR}/bench-data)
      set_tests_properties(bench.smoke_puzzle PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endif()
