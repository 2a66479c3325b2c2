skrivo_fuzz(pagefile ${CMAKE_CURRENT_SOURCE_DIR}/pagefile_fuzz.cpp)
target_link_libraries(fuzz_pagefile PRIVATE skrivo_store skrivo_canvas)
