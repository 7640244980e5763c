find_package(Qt6 REQUIRED COMPONENTS Test)

falvor_add_test(frame_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frame_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_startup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_files_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/packet/session_fixture.cpp
  LIBRARIES falvor_shell platform_ui_scripted qwkgen_lib Qt6::Test)

# The program binary itself: how it starts and hands over.
falvor_add_test(program_start_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_start_test.cpp
  LIBRARIES platform_ui Qt6::Test)
add_dependencies(program_start_tests falvor)
