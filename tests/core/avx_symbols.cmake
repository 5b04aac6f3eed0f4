# Fails unless the objects built for AVX define exactly one global symbol,
# velkor::ProjectFour.
execute_process(COMMAND ${NM} --defined-only --extern-only --demangle ${OBJECTS}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${OBJECTS}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT symbols MATCHES " T velkor::ProjectFour\\(")
  message(FATAL_ERROR "the AVX objects define more than the projection:\n${symbols}")
endif()
