# Puts the browser's compile hint on the first line of each of the page's scripts in
# the page's folder: the browser then compiles all of a script's functions as the
# script loads, beside the page's thread, rather than each on its first call during
# the start (a browser without the hint reads a comment).
#   cmake -DOUT=build-web -DFILES=a.js,b.js,... -P web_compile_hint.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hint "//# allFunctionsCalledOnLoad\n")
foreach(name ${FILES})
  file(READ ${OUT}/${name} text)
  string(FIND "${text}" "${hint}" at)
  if(NOT at EQUAL 0)
    file(WRITE ${OUT}/${name} "${hint}${text}")
  endif()
endforeach()
