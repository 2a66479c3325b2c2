# Renders SCRIPT with DRAW and fails unless the picture is byte for byte EXPECTED.
execute_process(COMMAND ${DRAW} INPUT_FILE ${SCRIPT} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "skrivo-draw exited with ${status} on ${SCRIPT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "${OUT} differs from the reference picture ${EXPECTED}")
endif()
