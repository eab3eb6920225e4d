pw_library(engine_scene DIR engine/scene DEPS engine_input engine_anim engine_display engine_core)
pw_test(test_engine_scene DIR tests/engine/scene DEPS engine_scene)
