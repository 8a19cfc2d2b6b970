# Runs a command and passes when its standard output equals the committed file FILE.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the command failed (${code}): ${err}")
endif()
file(READ ${FILE} committed)
if(NOT out STREQUAL committed)
  message(FATAL_ERROR "${FILE} differs from what the command prints now; regenerate it with: ${REGENERATE}")
endif()
