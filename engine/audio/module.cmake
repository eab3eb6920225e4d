pw_library(engine_audio DIR engine/audio DEPS engine_data engine_core PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
pw_test(test_engine_audio DIR tests/engine/audio DEPS engine_audio)
