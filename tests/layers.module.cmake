# The layers' one direction, checked on the source tree.
if(PW_TESTS)
  add_test(NAME layers.one_direction COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/layers.cmake)
endif()
