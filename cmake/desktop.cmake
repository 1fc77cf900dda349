# SPDX-License-Identifier: MIT
# What a desktop needs to list and show the game: the icon in the hicolor sizes, the
# desktop entry, the AppStream metainfo and a manual page made from --help.
set(PAW_ICON_SVG "${CMAKE_SOURCE_DIR}/content/art/icon/pawclinic.svg")
set(PAW_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(PAW_ICON_DIR "${CMAKE_BINARY_DIR}/icons")

add_executable(paw_icon_raster app/icon_rasteriser.cpp)
target_link_libraries(paw_icon_raster PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_LOADED)
set(icon_pngs)
foreach(size IN LISTS PAW_ICON_SIZES)
  list(APPEND icon_pngs "${PAW_ICON_DIR}/${size}x${size}.png")
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PAW_ICON_DIR}"
  COMMAND paw_icon_raster "${PAW_ICON_SVG}" "${PAW_ICON_DIR}" ${PAW_ICON_SIZES}
  DEPENDS paw_icon_raster "${PAW_ICON_SVG}"
  COMMENT "Rasterising the game's icon" VERBATIM)
add_custom_target(paw_icons ALL DEPENDS ${icon_pngs})

# The release's date is fixed here, not taken from the clock, so builds are reproducible.
set(PAW_RELEASE_DATE "2026-12-26")
set(PAW_RELEASE_EPOCH 1798243200)  # that date, for the manual page's footer
# Where the published screenshots (docs/*.png) and the project page live.
set(PAW_HOMEPAGE "https://pawclinic.org" CACHE STRING "The project's home page")
configure_file(data/pawclinic.metainfo.xml.in "${CMAKE_BINARY_DIR}/${PAW_APP_ID}.metainfo.xml" @ONLY)
configure_file(data/pawclinic.desktop.in "${CMAKE_BINARY_DIR}/${PAW_APP_ID}.desktop" @ONLY)

# The manual is generated from the binary's own --help and --version.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/pawclinic.6"
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SOURCE_DATE_EPOCH=${PAW_RELEASE_EPOCH}
            "${HELP2MAN}" --no-info --section=6 --name "a veterinary game for children"
            --include "${CMAKE_SOURCE_DIR}/data/pawclinic.h2m"
            --output "${CMAKE_BINARY_DIR}/pawclinic.6" "$<TARGET_FILE:pawclinic>"
    DEPENDS pawclinic "${CMAKE_SOURCE_DIR}/data/pawclinic.h2m"
    COMMENT "Writing the manual page from --help" VERBATIM)
  add_custom_target(paw_manpage ALL DEPENDS "${CMAKE_BINARY_DIR}/pawclinic.6")
else()
  message(WARNING "help2man not found: the manual page is not built (apt-get install help2man)")
endif()
