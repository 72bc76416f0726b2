# Install rules and the .deb: `cmake --build build/release --target package` writes
# build/release/revline_<version>_amd64.deb, installing to /usr.
include(GNUInstallDirs)

set(REVLINE_MAINTAINER "Revline developers <revline@users.noreply.github.com>" CACHE STRING "Maintainer of the .deb")
set(REVLINE_SCREENSHOTS_URL "https://raw.githubusercontent.com/revline/revline/main/docs/screenshots")
set(REVLINE_SUMMARY "single-player 3D car-driving game")
execute_process(COMMAND date -u -R -d "${REVLINE_RELEASE_DATE}" OUTPUT_VARIABLE REVLINE_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
configure_file(${pkg}/io.github.revline.Revline.metainfo.xml.in ${gen}/io.github.revline.Revline.metainfo.xml @ONLY)
configure_file(${pkg}/revline.6.in ${gen}/revline.6 @ONLY)
configure_file(${pkg}/changelog.in ${gen}/changelog @ONLY)

# Manual pages and changelogs ship compressed, without a time stamp so builds are reproducible.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed "")
foreach(file revline.6 changelog)
  add_custom_command(OUTPUT ${gen}/${file}.gz
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${gen}/${file} > ${gen}/${file}.gz
                     DEPENDS ${gen}/${file} VERBATIM)
  list(APPEND compressed ${gen}/${file}.gz)
endforeach()
add_custom_target(revline_packaging_files ALL DEPENDS ${compressed})

# The program finds its content at ../share/revline from bin/ (app/ContentLocator.cpp).
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "revline looks for its content in ../share/revline next to bin/; "
                      "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must stay bin and share")
endif()
install(TARGETS revline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window, drawing and sound module: the program loads it from ../lib/revline/modules
# (app/DisplayLoader.cpp; a folder below lib/revline, as no library search path needs it).
install(TARGETS revline_display_module LIBRARY DESTINATION lib/revline/modules)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/revline
        PATTERN tools EXCLUDE PATTERN __pycache__ EXCLUDE)
install(FILES ${pkg}/revline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen}/io.github.revline.Revline.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/content/icons/revline-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME revline.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/content/icons/revline.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${gen}/revline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian names the folder after the package, not the project (CMAKE_INSTALL_DOCDIR would say Revline).
install(FILES ${pkg}/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/revline)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME revline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${REVLINE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${REVLINE_SUMMARY})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${REVLINE_MAINTAINER})
# Not "games": Debian keeps that section for programs in /usr/games, and ours is in bin/. The
# desktop entry and the metainfo file it under games in menus and software centres.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries load at run time, which dpkg-shlibdeps cannot see: the GL and EGL drivers
# (windowed and offscreen drawing) and the UI font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick a car in the garage, drive the City, the Airport and the OffRoad hills
and collect the coins and diamonds lying on the roads. Spend them on more
cars and maps, upgrade and customise your cars, and shop for collector's
items in the showroom. Progress is saved on your machine as you play.")
include(CPack)
