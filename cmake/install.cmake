# make install, make uninstall and make package: the two programs in games/ (the
# editor as lifeforms-editor), the window front end in lib/lifeforms/modules/, the
# starter data in share/lifeforms/ and the manual pages in share/man/man6/; a
# Debian package of the same by CPack.
set(LIFEFORMS_PACKAGE_MAINTAINER "The lifeforms developers <lifeforms@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")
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
# The window front end, where the programs look for it (start/window_module);
# a folder below lib/lifeforms, as CPack would have a module right in it run
# ldconfig on installing.
install(TARGETS lifeforms_window_module LIBRARY DESTINATION lib/lifeforms/modules)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lifeforms)
# The editor's page is the main one: installed it is an alias of it (.so), and
# in the build tree a copy, so that man -l reads either there.
configure_file(${PROJECT_SOURCE_DIR}/man/lifeforms.6.in ${CMAKE_BINARY_DIR}/man/lifeforms.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/lifeforms.6.in ${CMAKE_BINARY_DIR}/man/lifeforms-editor.6 @ONLY)

# What a desktop lists: the entry that starts the window, the icon drawn from
# the title art in the usual sizes (by tools/make_icon, at build time), and the
# package's copyright and changelog. The manual pages and the changelog are
# compressed as Debian has them (gzip -9n: no name or time inside).
set(LIFEFORMS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icons "")
foreach(size ${LIFEFORMS_ICON_SIZES})
  list(APPEND icons ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/lifeforms.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND make_icon ${PROJECT_SOURCE_DIR}/art ${CMAKE_BINARY_DIR}/icons
  DEPENDS make_icon ${PROJECT_SOURCE_DIR}/art/page0-title.txt
  COMMENT "Drawing the icon from the title art")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(compressed "")
foreach(file man/lifeforms.6 man/lifeforms-editor.6 doc/changelog)
  set(source ${CMAKE_BINARY_DIR}/${file})
  if(file STREQUAL "man/lifeforms-editor.6")
    set(source ${PROJECT_SOURCE_DIR}/${file})
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}.gz
    COMMAND gzip -9nc ${source} > ${CMAKE_BINARY_DIR}/${file}.gz
    DEPENDS ${source})
  list(APPEND compressed ${CMAKE_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(lifeforms_shared_files ALL DEPENDS ${icons} ${compressed})

install(FILES ${CMAKE_BINARY_DIR}/man/lifeforms.6.gz ${CMAKE_BINARY_DIR}/man/lifeforms-editor.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lifeforms.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${LIFEFORMS_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/lifeforms.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lifeforms)

# make uninstall runs cmake/uninstall.cmake on the list of files make install kept.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lifeforms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LIFEFORMS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grow cellular-automaton life forms on a colour text screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A life form starts from a 15 x 15 seed in a square habitat and spreads,\ngeneration by generation, as its rule decides. Design life forms on\nfull-screen pages, draw their seeds, keep the best in a zoo and seeds in a\ncatalog; a second program, lifeforms-editor, changes, exports and imports\nthe life forms of the zoo. Runs in a terminal of 40 x 24 or more, or in a\nwindow of its own.")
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
