# Tests of the helper programs UnZip.Exe and Shrink, run as programs.
falvor_add_test(tools_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/run_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unzip_exe_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shrink_test.cpp
    ${CMAKE_SOURCE_DIR}/tools/unzip/console_progress.cpp
  LIBRARIES pakexp pakexp_test_support)
add_dependencies(tools_tests unzip_exe Shrink)
