# Benchmarks: built with the rest, never timed by ctest (the smoke tests only check they start).
if(PW_BENCH)
  add_executable(pw_bench_frame ${CMAKE_SOURCE_DIR}/bench/frame_bench.cpp)
  target_link_libraries(pw_bench_frame PRIVATE game)
  target_compile_definitions(pw_bench_frame PRIVATE
    PW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_executable(pw_bench_micro ${CMAKE_SOURCE_DIR}/bench/micro_bench.cpp)
  target_link_libraries(pw_bench_micro PRIVATE engine_app benchmark::benchmark)

  if(PW_TESTS)
    add_test(NAME bench.smoke_frame
      COMMAND $<TARGET_FILE:pw_bench_frame> --script ${CMAKE_SOURCE_DIR}/bench/smoke.txt
        --data ${CMAKE_BINARY_DIR}/bench-data)
    # The whole default tour, so a game change that breaks its way through the puzzle shows here.
    add_test(NAME bench.smoke_frame_tour
      COMMAND $<TARGET_FILE:pw_bench_frame> --data ${CMAKE_BINARY_DIR}/bench-tour-data)
    add_test(NAME bench.smoke_micro
      COMMAND $<TARGET_FILE:pw_bench_micro> --smoke --benchmark_min_time=0.001)
    set_tests_properties(bench.smoke_frame bench.smoke_frame_tour bench.smoke_micro PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endif()
