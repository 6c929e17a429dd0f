# Fails when a file under DIR includes a Qt header.
file(GLOB_RECURSE files ${DIR}/*.cpp ${DIR}/*.h)
foreach(f ${files})
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/|qsci)")
  if(hits)
    message(FATAL_ERROR "The core must not use Qt: ${f}: ${hits}")
  endif()
endforeach()
