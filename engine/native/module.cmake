pw_library(engine_native DIR engine/native DEPS engine_core Threads::Threads)
pw_test(test_engine_native DIR tests/engine/native DEPS engine_native)
