pw_library(engine_skeleton DIR engine/skeleton DEPS engine_display engine_data engine_core nlohmann_json::nlohmann_json)
pw_test(test_engine_skeleton DIR tests/engine/skeleton DEPS engine_skeleton)
