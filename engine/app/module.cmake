pw_library(engine_app DIR engine/app DEPS engine_scene engine_input engine_anim engine_display engine_render engine_text
  engine_data engine_core nlohmann_json::nlohmann_json PkgConfig::SDL2)
pw_test(test_engine_app DIR tests/engine/app DEPS engine_app)
