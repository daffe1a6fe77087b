# The desktop package, laid out as Debian installs games: the executable in /usr/games, its content
# in /usr/share/games/quorvane (where the game looks first, relative to itself), a menu entry and an
# icon. `cpack -G DEB` in a release build makes quorvane_<version>_<arch>.deb; the runtime
# dependencies come from dpkg-shlibdeps (Debian packages only), plus what is opened at run time
# rather than linked: the GL and EGL drivers, and the font.

install(TARGETS quorvane RUNTIME DESTINATION games)
install(DIRECTORY "${QUORVANE_CONTENT_DIR}/" DESTINATION share/games/quorvane)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/quorvane.desktop" DESTINATION share/applications)
install(FILES "${QUORVANE_CONTENT_DIR}/Assets/GameMain/UI/UISprites/icon_transform1_usable.png"
        DESTINATION share/icons/hicolor/192x192/apps RENAME quorvane.png)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quorvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action game: a transforming fighter against the city's monsters")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <dev@quorvane.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy loads libGL or libEGL / libGLESv2 when the context is made; SDL_ttf opens the font by path.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgles2, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
