# SPDX-License-Identifier: MIT
# Install rules. `cmake --install build --prefix /usr` (with DESTDIR for a staged
# install) gives the game, its content, its desktop files, icons, manual and licences.
install(TARGETS pawclinic RUNTIME DESTINATION "${PAW_INSTALL_BINDIR}")
install(TARGETS pawclinic_game pawclinic_window LIBRARY DESTINATION "${PAW_INSTALL_LIBDIR}")
install(DIRECTORY content/ DESTINATION "${PAW_INSTALL_DATADIR}/content")
# The translations sit beside the content, where the game looks for them (po/<language>.po).
install(FILES po/de.po po/es.po DESTINATION "${PAW_INSTALL_DATADIR}/po")

install(FILES "${CMAKE_BINARY_DIR}/${PAW_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${PAW_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${PAW_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME "${PAW_APP_ID}.svg")
foreach(size IN LISTS PAW_ICON_SIZES)
  install(FILES "${PAW_ICON_DIR}/${size}x${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps" RENAME "${PAW_APP_ID}.png")
endforeach()
if(HELP2MAN)
  install(FILES "${CMAKE_BINARY_DIR}/pawclinic.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endif()

# Licences: code under MIT, art, sound recipes and texts under CC BY 4.0; the Debian
# copyright file names which is which and carries both texts.
function(paw_indent_licence file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
paw_indent_licence("${CMAKE_SOURCE_DIR}/LICENSES/MIT.txt" PAW_MIT_TEXT)
paw_indent_licence("${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-4.0.txt" PAW_CC_BY_TEXT)
configure_file(data/copyright.in "${CMAKE_BINARY_DIR}/copyright" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/copyright" LICENSE README.md CHANGELOG.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(DIRECTORY LICENSES DESTINATION "${CMAKE_INSTALL_DOCDIR}")
