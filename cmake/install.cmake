# What `cmake --install` puts where (see cmake/installlayout.cmake for the layout), and the
# desktop's own files: the desktop entry, the icon in the hicolor theme, the AppStream
# metainfo and the manual pages.
set(RUVO_DIST ${PROJECT_SOURCE_DIR}/dist)
set(RUVO_APP_ID ir.tavo.Ruvo)

# The programs find the PDF engine module (opened by name) through their run path, relative
# to their own folder.
set(ruvo_programs ruvo-publisher)
if(TARGET ruvo)
  list(APPEND ruvo_programs ruvo)
endif()
set_target_properties(${ruvo_programs} PROPERTIES
  INSTALL_RPATH "\$ORIGIN/${RUVO_PRIVATE_LIBRARY_FROM_PROGRAM}")
install(TARGETS ${ruvo_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ruvo-pdfengine LIBRARY DESTINATION ${RUVO_INSTALL_PRIVATE_LIBDIR})
install(TARGETS ruvo-sample-typeset RUNTIME DESTINATION ${RUVO_INSTALL_PRIVATE_LIBDIR})

install(FILES ${RUVO_BUILD_SHELL_PICTURES} DESTINATION ${RUVO_INSTALL_DATADIR})
install(FILES sample/library.json sample/subjects.txt DESTINATION ${RUVO_INSTALL_DATADIR}/sample)
install(DIRECTORY sample/texts sample/almanac sample/about DESTINATION ${RUVO_INSTALL_DATADIR}/sample)
install(PROGRAMS sample/tools/prepare.py sample/tools/almanac.py
  DESTINATION ${RUVO_INSTALL_DATADIR}/sample/tools)

# The icon: the SVG as drawn, and the PNG sizes rendered from it by the build.
set(ruvo_icon_sizes 16 22 24 32 48 64 128 256 512)
set(ruvo_icon_root ${PROJECT_BINARY_DIR}/dist/icons)
set(ruvo_icon_pngs)
foreach(size IN LISTS ruvo_icon_sizes)
  list(APPEND ruvo_icon_pngs ${ruvo_icon_root}/${size}x${size}/apps/ruvo.png)
endforeach()
add_executable(ruvo-render-icon dist/tools/rendericon.cpp)
target_link_libraries(ruvo-render-icon PRIVATE Qt6::Gui Qt6::Svg)
add_custom_command(OUTPUT ${ruvo_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:ruvo-render-icon> ${RUVO_DIST}/icons/ruvo.svg ${ruvo_icon_root} ${ruvo_icon_sizes}
  DEPENDS ruvo-render-icon ${RUVO_DIST}/icons/ruvo.svg
  COMMENT "Rendering the program's icon")

# Manual pages and the package's change log, compressed as Debian keeps them.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/dist)
set(ruvo_compressed)
foreach(source IN ITEMS man/ruvo.1 man/ruvo-publisher.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  set(out ${PROJECT_BINARY_DIR}/dist/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND gzip -9nc ${RUVO_DIST}/${source} > ${out}
    DEPENDS ${RUVO_DIST}/${source})
  list(APPEND ruvo_compressed ${out})
endforeach()
add_custom_target(ruvo-desktop-files ALL DEPENDS ${ruvo_icon_pngs} ${ruvo_compressed})

foreach(size IN LISTS ruvo_icon_sizes)
  install(FILES ${ruvo_icon_root}/${size}x${size}/apps/ruvo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${RUVO_DIST}/icons/ruvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${RUVO_DIST}/${RUVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RUVO_DIST}/${RUVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/ruvo.1.gz ${PROJECT_BINARY_DIR}/dist/ruvo-publisher.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${RUVO_DIST}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ruvo)
install(FILES ${PROJECT_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ruvo
  RENAME changelog.Debian.gz)
