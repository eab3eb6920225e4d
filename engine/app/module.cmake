# The program's main() lives in engine/app/main/ and is built only into the executable
# (game/module.cmake), so the library stays linkable into tests and benchmarks.
file(GLOB_RECURSE PW_ENGINE_APP_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/app/*.cpp)
list(FILTER PW_ENGINE_APP_SRCS EXCLUDE REGEX "/engine/app/main/")
add_library(engine_app STATIC ${PW_ENGINE_APP_SRCS})
target_include_directories(engine_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_app PUBLIC engine_scene engine_input engine_anim engine_display engine_render engine_text
  engine_data engine_core nlohmann_json::nlohmann_json PkgConfig::SDL2)
pw_test(test_engine_app DIR tests/engine/app DEPS engine_app)
