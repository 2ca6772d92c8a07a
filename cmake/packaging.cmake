# Installing and packaging. The game finds its data from the executable's own place
# (see frontend/headless/data_dir.hpp), so the same layout serves an install prefix, a
# Debian package and a build tree:
#   <prefix>/bin/stuntway
#   <prefix>/share/stuntway/data/...            levels, vehicles, remote defaults
#   <prefix>/share/applications/stuntway.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/stuntway.svg
include(GNUInstallDirs)

# The build tree looks like an install: the binary's "data" is the source folder's.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data SYMBOLIC)

install(TARGETS stuntway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stuntway/data
        PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/stuntway.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/stuntway.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stuntway)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stunt driving over ramps, rollers and jumps")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 3D stunt-driving game: fifty levels in five worlds, a garage of\n vehicles and a daily bonus. Runs in a window, or headless for bots and tests.")
set(CPACK_PACKAGE_CONTACT "Stuntway developers <stuntway@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # stuntway_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links decide the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary opens by path rather than links, so the scan above cannot see it: DejaVu,
# loaded from the system's font folder, libcurl, opened at the first download, and SDL2,
# opened when the first window or sound device does.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-2.0-0")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
