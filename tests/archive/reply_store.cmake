falvor_add_test(reply_store_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reply_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reply_store_crash_test.cpp
  LIBRARIES falvor_reply_store)
