# The stand-in asset tree generator, the texture-sheet frame tables it shares with the game,
# and the build step that writes the tree into the build folder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PW_RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(PW_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PW_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PW_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PW_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(PW_JPEG REQUIRED IMPORTED_TARGET libjpeg)
find_library(PW_LAME_LIB mp3lame REQUIRED)

pw_library(game_sheets DIR game/Assets)

pw_library(assetgen_lib DIR tools/assetgen/lib DEPS game_sheets engine_text PkgConfig::PW_RSVG PkgConfig::PW_CAIRO
  PkgConfig::PW_FREETYPE PkgConfig::PW_FONTCONFIG PkgConfig::PW_PNG PkgConfig::PW_JPEG ${PW_LAME_LIB}
  pugixml::pugixml nlohmann_json::nlohmann_json Threads::Threads)
add_executable(assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen/main.cpp)
target_link_libraries(assetgen PRIVATE assetgen_lib)

# Where install-deps.sh put the emoji package; a cache variable so a machine can point elsewhere.
set(_pw_twemoji_default "")
if(DEFINED ENV{XDG_CACHE_HOME})
  set(_pw_twemoji_file "$ENV{XDG_CACHE_HOME}/pindlewick/twemoji-path")
else()
  set(_pw_twemoji_file "$ENV{HOME}/.cache/pindlewick/twemoji-path")
endif()
if(EXISTS "${_pw_twemoji_file}")
  file(STRINGS "${_pw_twemoji_file}" _pw_twemoji_default LIMIT_COUNT 1)
endif()
set(PW_TWEMOJI_DIR "${_pw_twemoji_default}" CACHE PATH "Folder of the @twemoji/svg package's SVG files")

set(PW_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(PW_PHOTO_STORE_DIR ${CMAKE_BINARY_DIR}/photo-store)
set(_pw_assetgen_args --out ${PW_ASSETS_DIR} --photos ${PW_PHOTO_STORE_DIR}
  --data ${CMAKE_SOURCE_DIR}/tools/assetgen/data --twemoji "${PW_TWEMOJI_DIR}")
if(PW_ASSETS)
  # Runs on every build; the generator's stamps make an unchanged tree a quick no-op.
  add_custom_target(assets ALL
    COMMAND assetgen ${_pw_assetgen_args}
    DEPENDS assetgen
    COMMENT "Generating the stand-in asset tree in ${PW_ASSETS_DIR}"
    VERBATIM)
endif()
add_custom_target(contact-sheet
  COMMAND assetgen --contact-sheet ${CMAKE_BINARY_DIR}/contact-sheet.png --out ${PW_ASSETS_DIR}
    --data ${CMAKE_SOURCE_DIR}/tools/assetgen/data
  DEPENDS assetgen
  VERBATIM)

pw_test(test_tools_assetgen DIR tests/tools/assetgen DEPS assetgen_lib game_sheets engine_skeleton
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF)
if(TARGET test_tools_assetgen)
  target_compile_definitions(test_tools_assetgen PRIVATE
    ASSETGEN_EXE="$<TARGET_FILE:assetgen>" ASSETGEN_DATA="${CMAKE_SOURCE_DIR}/tools/assetgen/data"
    ASSETGEN_TWEMOJI="${PW_TWEMOJI_DIR}")
endif()
