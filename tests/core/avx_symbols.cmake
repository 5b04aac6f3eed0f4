# Fails unless the objects built for AVX define exactly one global function,
# velkor::ProjectFour. Weak data (such as the exception personality's
# reference) holds no code and may appear.
execute_process(COMMAND ${NM} --defined-only --extern-only --demangle ${OBJECTS}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${OBJECTS}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(code)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]* [TWi] ")
    list(APPEND code "${line}")
  endif()
endforeach()
list(LENGTH code count)
if(NOT count EQUAL 1 OR NOT code MATCHES " T velkor::ProjectFour\\(")
  message(FATAL_ERROR "the AVX objects define more code than the projection:\n${symbols}")
endif()
