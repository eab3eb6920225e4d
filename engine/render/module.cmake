pw_library(engine_render DIR engine/render DEPS engine_display engine_core PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
pw_test(test_engine_render DIR tests/engine/render DEPS engine_render)
