pw_library(engine_physics DIR engine/physics DEPS engine_display engine_core box2d::box2d)
pw_test(test_engine_physics DIR tests/engine/physics DEPS engine_physics engine_input)
