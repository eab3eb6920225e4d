pw_library(engine_input DIR engine/input DEPS engine_anim engine_display engine_core)
pw_test(test_engine_input DIR tests/engine/input DEPS engine_input)
