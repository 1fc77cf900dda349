# SPDX-License-Identifier: MIT
# Where an install puts the game. Debian's conventions for games: the binary in
# <prefix>/games, its data in <prefix>/share/games/pawclinic; menus, icons, metainfo
# and the manual where every desktop looks for them.
set(CMAKE_INSTALL_DOCDIR "share/doc/pawclinic" CACHE PATH "Documentation (share/doc/pawclinic)")
include(GNUInstallDirs)
set(PAW_INSTALL_BINDIR "games" CACHE PATH "Where the game binary goes, relative to the prefix")
set(PAW_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/pawclinic" CACHE PATH
    "Where the game's content goes, relative to the prefix")
set(PAW_INSTALL_LIBDIR "${CMAKE_INSTALL_LIBDIR}/pawclinic" CACHE PATH
    "Where the game's own library goes, relative to the prefix")
set(PAW_APP_ID "org.pawclinic.pawclinic")

foreach(dir PAW_INSTALL_BINDIR PAW_INSTALL_DATADIR PAW_INSTALL_LIBDIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(${dir}_FULL "${${dir}}")
  else()
    set(${dir}_FULL "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
# Compiled into the binary: the data folder as seen from the binary's own folder.
file(RELATIVE_PATH PAW_DATA_FROM_BINARY "${PAW_INSTALL_BINDIR_FULL}" "${PAW_INSTALL_DATADIR_FULL}")
file(RELATIVE_PATH PAW_LIB_FROM_BINARY "${PAW_INSTALL_BINDIR_FULL}" "${PAW_INSTALL_LIBDIR_FULL}")
