# The game's library: every .cpp under game/, so new modules need no edit here.
set(PW_GAME_DEPS)
file(GLOB PW_ENGINE_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/engine/*)
foreach(d ${PW_ENGINE_DIRS})
  get_filename_component(n ${d} NAME)
  if(TARGET engine_${n})
    list(APPEND PW_GAME_DEPS engine_${n})
  endif()
endforeach()
pw_library(game DIR game DEPS ${PW_GAME_DEPS})

add_executable(pindlewick ${CMAKE_SOURCE_DIR}/engine/app/main/pindlewick.cpp)
target_link_libraries(pindlewick PRIVATE game)
