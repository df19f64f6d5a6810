# What an installed Pellora is: the program in bin/, its assets in
# share/pellora/assets (found from the program itself), the desktop entry, the
# icons, the AppStream metainfo and the licences. CPack turns it into a .deb.
include(GNUInstallDirs)

set(_pkg ${PROJECT_SOURCE_DIR}/packaging/linux)

install(TARGETS pellora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window takes its icon from the assets; the desktop's icons go below.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellora/assets
        PATTERN "icons" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/pellora-128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pellora/assets/icons)
foreach(_size IN ITEMS 48 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/pellora-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME pellora.png)
endforeach()
install(FILES ${_pkg}/pellora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/com.moravel.Pellora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellora)
install(FILES ${_pkg}/Apache-2.0.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellora RENAME LICENSE-Apache-2.0)

# `cpack` (scripts/package) packs what the program needs, not the tests and
# benchmarks: build the program first, then pack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Moravel)
set(CPACK_PACKAGE_CONTACT "Moravel <pellora@moravel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-button endless jumping game")
set(CPACK_PACKAGE_DESCRIPTION
    "Your character runs right over a course that builds itself ahead of you:\nfloors, stacked cubes, spikes, windows, water floors, moving blocks and\ncoins. Tap to jump, tap again in the air to double-jump.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL ES driver SDL opens at run time: Mesa's, unless the machine has another.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT _deb_arch)
  set(_deb_arch amd64)
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${_deb_arch})
set(CPACK_DEBIAN_FILE_NAME pellora_${PROJECT_VERSION}_${_deb_arch}.deb)
include(CPack)
