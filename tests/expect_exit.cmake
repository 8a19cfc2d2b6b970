# Runs the headless runner and passes when it exits with the expected code.
execute_process(COMMAND ${RUNNER} --content ${CONTENT} ${SCRIPT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL ${EXPECT})
  message(FATAL_ERROR "expected exit ${EXPECT}, got ${code}\n${out}\n${err}")
endif()
