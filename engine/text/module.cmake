pw_library(engine_text DIR engine/text DEPS engine_display engine_data engine_core PkgConfig::SDL2_TTF PkgConfig::SDL2)
pw_test(test_engine_text DIR tests/engine/text DEPS engine_text)
