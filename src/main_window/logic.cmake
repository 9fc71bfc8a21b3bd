# The main window's text, arithmetic and paste rules, without any Qt, so they
# build and test on their own.
add_library(rc_main_window_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Analysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalculatorServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasteText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window1State.cpp
)
target_include_directories(rc_main_window_logic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rc_main_window_logic PUBLIC rc_core PRIVATE PkgConfig::ICU)
