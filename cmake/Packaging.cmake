# Installing gridcalc as a desktop program, its icon for the window, and the
# Debian package. Included at the end of the root CMakeLists.txt, after every
# target exists.
include(GNUInstallDirs)

set(GRIDCALC_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The window's icon. Qt draws SVG only through the qt6-svg plugin, so the
# window gets a PNG drawn from the same SVG at build time and linked in as a
# resource, ":/gridcalc/gridcalc.png". An object library, so that the
# resource's initialiser is always linked into whatever uses it.
if(GRIDCALC_WINDOW)
  find_program(GRIDCALC_RSVG_CONVERT rsvg-convert REQUIRED)
  set(GRIDCALC_ICON_PNG ${CMAKE_CURRENT_BINARY_DIR}/packaging/gridcalc.png)
  add_custom_command(
    OUTPUT ${GRIDCALC_ICON_PNG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND ${GRIDCALC_RSVG_CONVERT} --width 256 --height 256
            --output ${GRIDCALC_ICON_PNG} ${GRIDCALC_PACKAGING_DIR}/gridcalc.svg
    DEPENDS ${GRIDCALC_PACKAGING_DIR}/gridcalc.svg
    COMMENT "Drawing the window's icon from gridcalc.svg"
    VERBATIM)
  add_library(gridcalc_icon OBJECT)
  target_link_libraries(gridcalc_icon PUBLIC Qt6::Core)
  qt_add_resources(gridcalc_icon gridcalc_icon
    PREFIX /gridcalc
    BASE ${CMAKE_CURRENT_BINARY_DIR}/packaging
    FILES ${GRIDCALC_ICON_PNG})
endif()

if(TARGET gridcalc)
  install(TARGETS gridcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped install (CPack's) also drops the compilers' notes, as Debian's
  # own packaging tools do: plain strip keeps .comment and .note.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/gridcalc\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(FILES ${GRIDCALC_PACKAGING_DIR}/${GRIDCALC_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GRIDCALC_PACKAGING_DIR}/${GRIDCALC_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GRIDCALC_PACKAGING_DIR}/gridcalc.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the changelog are installed compressed, as Debian
# wants them: gzip at its best, without name or time stamp (-n) so that the
# same sources give the same package.
find_program(GRIDCALC_GZIP gzip REQUIRED)
set(GRIDCALC_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/packaging/gridcalc.1)
configure_file(${GRIDCALC_PACKAGING_DIR}/gridcalc.1.in ${GRIDCALC_MAN_PAGE} @ONLY)
set(GRIDCALC_COMPRESSED
    ${GRIDCALC_MAN_PAGE}.gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${GRIDCALC_MAN_PAGE}.gz
  COMMAND ${GRIDCALC_GZIP} -9nc ${GRIDCALC_MAN_PAGE} > ${GRIDCALC_MAN_PAGE}.gz
  DEPENDS ${GRIDCALC_MAN_PAGE}
  COMMENT "Compressing the manual page")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GRIDCALC_GZIP} -9nc ${GRIDCALC_PACKAGING_DIR}/changelog
          > ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${GRIDCALC_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(gridcalc_docs ALL DEPENDS ${GRIDCALC_COMPRESSED})
install(FILES ${GRIDCALC_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A package built from its own sources is native: its changelog is
# changelog.gz, not changelog.Debian.gz.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
              ${GRIDCALC_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package, gridcalc_<project version>_<arch>.deb. Its dependencies
# are the runtime packages of the libraries the executable links, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridcalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, fast desktop spreadsheet")
set(CPACK_PACKAGE_DESCRIPTION
    "One window with a 1500 by 1500 grid of cells, a cell-name box and a\nformula box. Formulas add, subtract, multiply and divide numbers and\nthe texts of other cells.")
set(CPACK_PACKAGE_CONTACT "gridcalc developers <gridcalc@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
