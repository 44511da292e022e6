# Runs levelgen into OUT and compares every file it writes with the one under CONTENT.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${LEVELGEN} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "levelgen failed (${rc})")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*)
foreach(f IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${CONTENT}/${f}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "content/${f} is not what tools/levelgen writes: run "
      "'levelgen --out content' and commit the result")
  endif()
endforeach()
