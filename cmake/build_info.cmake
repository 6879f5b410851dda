# The version and the installed layout, told to the programs through build_info.h.
# The programs go in games/, as Debian has the programs of manual section 6.
set(LIFEFORMS_PROGRAM_DIR games CACHE STRING "Where under the prefix the programs are installed")
set(CMAKE_INSTALL_BINDIR ${LIFEFORMS_PROGRAM_DIR})
include(GNUInstallDirs)
file(RELATIVE_PATH LIFEFORMS_STARTER_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/lifeforms)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in
  ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
