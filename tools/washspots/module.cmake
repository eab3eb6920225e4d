# The fitter of the washing game's stain and leaf spots (run by hand when the animals' pictures
# change; its output is pasted into game/Classes/Games/Cleaning/PonySpots.cpp).
add_executable(washspots EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/washspots/main.cpp
  ${CMAKE_SOURCE_DIR}/game/Classes/Games/Cleaning/PonySpots.cpp)
target_include_directories(washspots PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(washspots PRIVATE engine_display)
