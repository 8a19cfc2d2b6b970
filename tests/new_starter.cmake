# `tapstage new` into a fresh folder under the build tree (DIR), then what an author does next: check it (clean,
# not a warning) and play both of its scripts. RUNNER is the runner with its emulator, if any.
file(REMOVE_RECURSE "${DIR}")
function(step what expect_re)
  execute_process(COMMAND ${RUNNER} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "0" OR NOT "${out}${err}" MATCHES "${expect_re}" OR "${out}${err}" MATCHES "warning: |FAIL")
    message(FATAL_ERROR "${what}: exit ${code}\n--- stdout\n${out}--- stderr\n${err}")
  endif()
endfunction()
step("new" "wrote a starter game of [0-9]+ files" new "${DIR}")
step("check" "^5 scenes, 0 errors\n$" check "${DIR}")
step("walkthrough" "[0-9]+ passed, 0 failed" --content "${DIR}" "${DIR}/walkthrough.script")
step("continue" "[0-9]+ passed, 0 failed" --content "${DIR}" "${DIR}/continue.script")
