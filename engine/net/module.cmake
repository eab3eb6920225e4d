pw_library(engine_net DIR engine/net DEPS engine_core CURL::libcurl OpenSSL::Crypto Threads::Threads)
pw_test(test_engine_net DIR tests/engine/net DEPS engine_net)
