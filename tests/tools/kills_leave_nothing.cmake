# The kill trial, in a temporary folder of its own: the programs that it kills leave their homes and working
# folders behind, and the trial must remove them, however many it kills.
string(RANDOM LENGTH 8 name)
set(temporary ${HOMES}/kills-${name})
file(MAKE_DIRECTORY ${temporary})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${temporary} ${FAULTS} kills ${ROUNDS}
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)
file(GLOB left LIST_DIRECTORIES true ${temporary}/*)
file(REMOVE_RECURSE ${temporary})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The kill trial has failed:\n${said}")
endif()
if(left)
  message(FATAL_ERROR "The kill trial has left in its temporary folder:\n${left}")
endif()
message("${said}")
