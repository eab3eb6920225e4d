# The tour of the whole game on the real program from its first screen, by touches and the back
# key only, in legs: the roads and puzzles, the parents' area on each platform, the mini-games,
# and every language; each fails on an unexpected console line and on a file the asset table
# lacks. A last case lists the table's entries no leg read. Leaks are the monkey's to find: the
# legs run the program many times and skip the exit leak check.
if(PW_TESTS AND PW_ASSETS AND TARGET pindlewick AND TARGET pw_photo_server)
  set(PW_TOUR ${CMAKE_SOURCE_DIR}/tests/scenarios/tour)
  set(PW_TOUR_OUT ${CMAKE_BINARY_DIR}/scenarios/tour)
  set(PW_TOUR_ARGS $<TARGET_FILE:pindlewick> $<TARGET_FILE:pw_photo_server> ${CMAKE_BINARY_DIR}/assets
    ${CMAKE_BINARY_DIR}/photo-store ${PW_TOUR_OUT})
  set(legs)
  foreach(leg "roads iphone" "roads ipad" "parents_ios ipad" "parents_ios iphone"
              "parents_android android-phone" "parents_android android-tablet"
              "games android-phone" "games ipad")
    separate_arguments(leg)
    list(GET leg 0 sc)
    list(GET leg 1 dev)
    add_test(NAME tour.${sc}_${dev} COMMAND bash ${PW_TOUR}/run.sh ${sc} ${dev} English ${PW_TOUR_ARGS})
    list(APPEND legs tour.${sc}_${dev})
  endforeach()
  foreach(dev iphone ipad)
    add_test(NAME tour.languages_${dev} COMMAND bash ${PW_TOUR}/languages.sh ${dev} ${PW_TOUR_ARGS})
    list(APPEND legs tour.languages_${dev})
  endforeach()
  set_tests_properties(${legs} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" FIXTURES_SETUP tour_legs)
  add_test(NAME tour.unread COMMAND bash ${PW_TOUR}/unread.sh ${CMAKE_BINARY_DIR}/assets ${PW_TOUR_OUT})
  set_tests_properties(tour.unread PROPERTIES FIXTURES_REQUIRED tour_legs)
endif()
