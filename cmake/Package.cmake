# `cpack -G DEB` in the build folder: a .deb of what cmake/Install.cmake
# installs, under /usr. The libraries the program links come from
# dpkg-shlibdeps (SDL2, Bullet, SQLite, OpenGL); what it opens at run time is
# listed by hand: Mesa's drivers and EGL (for the window and offscreen
# pictures) and the DejaVu font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessmoor)
set(CPACK_PACKAGE_VENDOR "Tessmoor Sniper developers")
set(CPACK_PACKAGE_CONTACT "Tessmoor Sniper developers <support@tessmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person sniper mission game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DESCRIPTION "Four campaigns and timed event levels, six rifles with attachments and skins,
a shop, a reward calendar and a profile page. Everything you see and hear is
generated: models from primitives, procedural textures and icons, synthesized
sound.")
include(CPack)
