pw_library(engine_core DIR engine/core DEPS Threads::Threads ${CMAKE_DL_LIBS})
pw_test(test_engine_core DIR tests/engine/core DEPS engine_core)
