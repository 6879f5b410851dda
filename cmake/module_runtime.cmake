# Writes the linker options that keep in a program every symbol of the C++
# runtime that the window module takes from it: the module's undefined
# symbols that the shared runtime defines, each as -Wl,-u,SYMBOL.
# Run with -DNM=... -DMODULE=... -DRUNTIME=... -DOUTPUT=...
execute_process(COMMAND ${NM} -D --undefined-only ${MODULE} OUTPUT_VARIABLE undefined
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -D --defined-only ${RUNTIME} OUTPUT_VARIABLE defined
                COMMAND_ERROR_IS_FATAL ANY)
# The last word of each line, its version left off.
string(REGEX MATCHALL "[^ \n]+\n" defined_lines "${defined}")
set(runtime_symbols "")
foreach(line ${defined_lines})
  string(REGEX REPLACE "(@[^\n]*)?\n$" "" symbol "${line}")
  list(APPEND runtime_symbols "${symbol}")
endforeach()
string(REGEX MATCHALL "U [^ @\n]+" wanted "${undefined}")
set(options "")
foreach(entry ${wanted})
  string(SUBSTRING "${entry}" 2 -1 symbol)
  list(FIND runtime_symbols "${symbol}" at)
  if(at GREATER -1)
    string(APPEND options "-Wl,-u,${symbol}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${options}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
