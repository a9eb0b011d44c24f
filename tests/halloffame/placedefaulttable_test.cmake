# The build places the default table beside the game when no table is there,
# and never replaces one that is (it holds the scores of earlier games).
function(place)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTARGET=${WORK}/bin/highscore.txt
                          -P ${SCRIPT} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "placing the default table failed")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})

place()
file(READ ${SOURCE} expected HEX)
file(READ ${WORK}/bin/highscore.txt placed HEX)
if(NOT placed STREQUAL expected)
  message(FATAL_ERROR "the placed table differs from the default")
endif()

file(WRITE ${WORK}/bin/highscore.txt "Ann 300")
place()
file(READ ${WORK}/bin/highscore.txt kept)
if(NOT kept STREQUAL "Ann 300")
  message(FATAL_ERROR "a rebuild replaced the scores beside the game")
endif()

file(REMOVE_RECURSE ${WORK})
