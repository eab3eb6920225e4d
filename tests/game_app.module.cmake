# Headless scenario runs of the app frame (two starts, the back key at the landing scene, the
# stand-in tree's first start).

if(PW_TESTS AND TARGET pindlewick)
  set(PW_APP_SC ${CMAKE_SOURCE_DIR}/tests/scenarios/app)
  set(PW_APP_SC_OUT ${CMAKE_BINARY_DIR}/scenarios)
  file(MAKE_DIRECTORY ${PW_APP_SC_OUT})
  add_test(NAME scenario.app_two_starts
    COMMAND bash ${PW_APP_SC}/two_starts.sh $<TARGET_FILE:pindlewick> ${PW_APP_SC} ${PW_APP_SC_OUT}
      ${CMAKE_SOURCE_DIR}/tests/fixtures/app
    WORKING_DIRECTORY ${PW_APP_SC_OUT})
  add_test(NAME scenario.app_back_quits
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/check.sh 0 "native exitApp" $<TARGET_FILE:pindlewick>
      --headless --device android-phone --assets ${CMAKE_SOURCE_DIR}/tests/fixtures/app
      --data ${PW_APP_SC_OUT}/app-back-data --script ${PW_APP_SC}/back_quits.txt
    WORKING_DIRECTORY ${PW_APP_SC_OUT})
  set_tests_properties(scenario.app_two_starts scenario.app_back_quits
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(PW_ASSETS)
    add_test(NAME scenario.app_stand_in_start
      COMMAND bash ${PW_APP_SC}/stand_in_start.sh $<TARGET_FILE:pindlewick> ${PW_APP_SC}/first_start.txt
        ${PW_APP_SC_OUT} ${CMAKE_BINARY_DIR}/assets
      WORKING_DIRECTORY ${PW_APP_SC_OUT})
    set_tests_properties(scenario.app_stand_in_start
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endif()
