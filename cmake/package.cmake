# SPDX-License-Identifier: MIT
# A Debian package from the install rules: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does both).
set(CPACK_PACKAGE_NAME "pawclinic")
set(CPACK_PACKAGE_VENDOR "The Paw Clinic developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "veterinary game for children")
set(CPACK_PACKAGE_DESCRIPTION "Children treat cartoon animals (a cat, a dog, a bunny, a tiger, a panda and a
unicorn) by dragging tools onto them: a career of 20 levels, pet care, random
patients and a racing mini-game. Ads are simulated and nothing is sold.")
set(CPACK_PACKAGE_CONTACT "The Paw Clinic developers <maintainers@pawclinic.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PAW_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the binary links are found by dpkg-shlibdeps; SDL_mixer, SDL_ttf,
# SDL_image and fontconfig are opened at run time when first needed, and the fonts are
# data, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libfontconfig1, fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
