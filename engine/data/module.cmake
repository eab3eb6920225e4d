pw_library(engine_data DIR engine/data DEPS engine_core pugixml::pugixml nlohmann_json::nlohmann_json)
pw_test(test_engine_data DIR tests/engine/data DEPS engine_data)
