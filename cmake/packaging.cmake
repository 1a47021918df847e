# The Debian package: tools/package.sh (cpack in the build folder) writes
# build/ruvo_VERSION-1_ARCH.deb from the install rules. Library dependencies are computed by
# dpkg-shlibdeps; what the programs use without linking it is named here: Qt's window system
# plugins, the SVG icon engine (the window's icon), the fonts, and Python for the sample
# library's preparation.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ruvo")
set(CPACK_PACKAGE_CONTACT "Ruvo developers <developers@ruvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Persian electronic library of one publisher's works")
set(CPACK_PACKAGE_DESCRIPTION
  "Ruvo is a desktop library for the books, booklets, periodicals and brochures of
one Persian publisher. A reader browses the publications by kind or through a
subject tree, reads their PDF pages, searches the text of every page and sees
the hits marked on the page. The interface is Persian and right-to-left.
.
The package also holds ruvo-publisher, the publisher's tool that makes
libraries, adds publications and indexes their pages, and the sources of a
sample library that it builds with one command.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-noto-core, fonts-farsiweb, python3")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

if(RUVO_BUILD_TESTS)
  # Builds the package, unpacks it into a temporary root and runs the installed programs.
  add_test(NAME debian_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/check-package.sh ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/package-test)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 600)
  # The desktop entry and the AppStream metainfo as the desktop's own checkers read them.
  add_test(NAME desktop_files
    COMMAND bash -c "desktop-file-validate ${RUVO_DIST}/${RUVO_APP_ID}.desktop && appstreamcli validate --no-net ${RUVO_DIST}/${RUVO_APP_ID}.metainfo.xml")
endif()
