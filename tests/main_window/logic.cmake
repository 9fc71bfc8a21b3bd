rc_add_test_program(main_window_logic_tests
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalculatorServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasteTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window1StateTest.cpp
)
target_link_libraries(main_window_logic_tests PRIVATE rc_main_window_logic rc_test_fixtures)
