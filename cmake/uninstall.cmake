# Removes every file named in an install manifest, then the program's own
# folders (those of a path through a folder named lifeforms: share/lifeforms,
# lib/lifeforms/modules, ...) that are left empty.
# Run as: cmake -DMANIFEST=FILE -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} not found (make install writes it)")
endif()
file(STRINGS "${MANIFEST}" installed_files)
set(folders "")
foreach(installed ${installed_files})
  if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
    message(STATUS "Removing ${installed}")
    file(REMOVE "${installed}")
  endif()
  get_filename_component(folder "${installed}" DIRECTORY)
  while(folder MATCHES "/lifeforms(/|$)")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# The deepest first, so that a folder whose folders went is empty in its turn.
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  file(GLOB left "${folder}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
