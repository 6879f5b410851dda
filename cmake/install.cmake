# make install, make uninstall and make package: the two programs in bin/ (the
# editor as lifeforms-editor), the window front end in lib/lifeforms/modules/, the
# starter data in share/lifeforms/ and the manual pages in share/man/man6/; a
# Debian package of the same by CPack.
install(TARGETS lifeforms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET EDITOR)
  install(PROGRAMS $<TARGET_FILE:EDITOR> DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME lifeforms-editor)
  # A renamed program is not a target to install, so it is stripped here, as
  # the targets are, when the install strips (the package does).
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lifeforms-editor\")
  endif()")
endif()
# The window front end, where the programs look for it (platform/window_module);
# a folder below lib/lifeforms, as CPack would have a module right in it run
# ldconfig on installing.
install(TARGETS lifeforms_window_module LIBRARY DESTINATION lib/lifeforms/modules)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lifeforms)
configure_file(${PROJECT_SOURCE_DIR}/man/lifeforms.6.in ${CMAKE_BINARY_DIR}/man/lifeforms.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/lifeforms.6 ${PROJECT_SOURCE_DIR}/man/lifeforms-editor.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# make uninstall runs cmake/uninstall.cmake on the list of files make install kept.

set(LIFEFORMS_MAINTAINER "The lifeforms developers <lifeforms@invalid>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lifeforms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LIFEFORMS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grow cellular-automaton life forms on a colour text screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A life form starts from a 15 x 15 seed in a square habitat and spreads, generation\nby generation, as its rule decides. Design life forms on full-screen pages, draw\ntheir seeds, keep the best in a zoo and seeds in a catalog; a second program,\nlifeforms-editor, changes, exports and imports the life forms of the zoo. Runs in\na terminal of 40 x 25 or more.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The runtime Depends come from the libraries the programs link, by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window (--window) draws with the console fonts of these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "console-setup-linux, unifont")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)

# The installed programs, and the package where this machine builds Debian packages.
if(LIFEFORMS_TESTS)
  add_test(NAME install_installed
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed.sh $<TARGET_FILE:lifeforms>
      ${PROJECT_SOURCE_DIR})
  set_tests_properties(install_installed PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
find_program(LIFEFORMS_DPKG_DEB dpkg-deb)
if(LIFEFORMS_TESTS AND LIFEFORMS_DPKG_DEB)
  add_test(NAME install_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/package.sh ${CMAKE_BINARY_DIR}
      ${PROJECT_SOURCE_DIR})
  set_tests_properties(install_package PROPERTIES TIMEOUT 300)
endif()
