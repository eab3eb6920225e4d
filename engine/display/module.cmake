pw_library(engine_display DIR engine/display DEPS engine_data engine_core PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
pw_test(test_engine_display DIR tests/engine/display DEPS engine_display)
