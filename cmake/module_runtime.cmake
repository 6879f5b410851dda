# Writes the linker options that keep in a program every symbol of the C++
# runtime that the window module takes from it: the module's undefined
# symbols that the shared runtime defines, each as -Wl,-u,SYMBOL. The program
# exports only the symbols the module names (a dynamic list of its undefined
# and its own symbols, so that a definition both have is the program's, as when
# the program exported all), not the thousands of its own and the runtime's.
# Run with -DNM=... -DMODULE=... -DRUNTIME=... -DOUTPUT=...
execute_process(COMMAND ${NM} -D --undefined-only ${MODULE} OUTPUT_VARIABLE undefined
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE module_defined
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
set(options "\"-Wl,--dynamic-list=${OUTPUT}.list\"\n")
set(exported "{\n")
string(REGEX MATCHALL "[^ \n]+\n" named_lines "${undefined}${module_defined}")
list(REMOVE_DUPLICATES named_lines)
foreach(line ${named_lines})
  string(REGEX REPLACE "(@[^\n]*)?\n$" "" symbol "${line}")
  string(APPEND exported "  \"${symbol}\";\n")
endforeach()
string(APPEND exported "};\n")
file(WRITE ${OUTPUT}.list.tmp "${exported}")
file(COPY_FILE ${OUTPUT}.list.tmp ${OUTPUT}.list ONLY_IF_DIFFERENT)
foreach(entry ${wanted})
  string(SUBSTRING "${entry}" 2 -1 symbol)
  list(FIND runtime_symbols "${symbol}" at)
  if(at GREATER -1)
    string(APPEND options "-Wl,-u,${symbol}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${options}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
