pw_library(engine_prefs DIR engine/prefs DEPS engine_core SQLite::SQLite3 nlohmann_json::nlohmann_json)
pw_test(test_engine_prefs DIR tests/engine/prefs DEPS engine_prefs)
