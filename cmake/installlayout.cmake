# Where an installed Ruvo keeps its files (the Filesystem Hierarchy Standard's places):
#   <prefix>/bin                     ruvo, ruvo-publisher
#   <prefix>/lib/<triplet>/ruvo      the PDF engine module, the sample typesetter
#   <prefix>/share/ruvo              the shell's pictures, the sample library's sources
# The programs find these relative to their own folder, so an unpacked tree works wherever it
# lies. Included before the sources: they read the generated ruvo/installpaths.h.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

set(RUVO_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ruvo)
set(RUVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ruvo)
file(RELATIVE_PATH RUVO_DATA_FROM_PROGRAM
  /${CMAKE_INSTALL_BINDIR} /${RUVO_INSTALL_DATADIR})
file(RELATIVE_PATH RUVO_PRIVATE_LIBRARY_FROM_PROGRAM
  /${CMAKE_INSTALL_BINDIR} /${RUVO_INSTALL_PRIVATE_LIBDIR})

set(RUVO_BUILD_SHELL_PICTURES ${RUVO_LIBRARY_DIR}/shell.pictures)
set(RUVO_SOURCE_SAMPLE_FOLDER ${PROJECT_SOURCE_DIR}/sample)
set(RUVO_BUILD_SAMPLE_TYPESETTER ${PROJECT_BINARY_DIR}/sample/ruvo-sample-typeset)
configure_file(${CMAKE_CURRENT_LIST_DIR}/installpaths.h.in
  ${PROJECT_BINARY_DIR}/generated/ruvo/installpaths.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
  ${PROJECT_BINARY_DIR}/generated/ruvo/version.h @ONLY)
