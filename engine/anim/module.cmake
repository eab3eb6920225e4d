pw_library(engine_anim DIR engine/anim DEPS engine_display engine_core)
pw_test(test_engine_anim DIR tests/engine/anim DEPS engine_anim)
