# The reply store: the user's replies in the work directory, appended to
# while the packet is open and compacted when it closes.
add_library(falvor_reply_store STATIC
  ${CMAKE_CURRENT_LIST_DIR}/reply_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_file.cpp
)
target_link_libraries(falvor_reply_store PUBLIC falvor_packet platform_base)
