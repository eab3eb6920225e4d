pw_library(engine_sheet DIR engine/sheet DEPS engine_display engine_core)
pw_test(test_engine_sheet DIR tests/engine/sheet DEPS engine_sheet engine_input engine_render)
