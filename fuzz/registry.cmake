skrivo_fuzz(registry ${CMAKE_CURRENT_SOURCE_DIR}/registry_fuzz.cpp)
target_link_libraries(fuzz_registry PRIVATE skrivo_registry)
