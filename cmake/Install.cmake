# `cmake --install build`, and the Debian package that `cpack` makes of the same files.
install(TARGETS Zepo9 RUNTIME DESTINATION bin)
install(TARGETS zepo-xls RUNTIME DESTINATION libexec/zepo)
install(DIRECTORY databaze bmp help DESTINATION share/zepo PATTERN README.md EXCLUDE)
install(FILES app/zepo.desktop DESTINATION share/applications)
install(FILES bmp/zepo.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zepo)
set(CPACK_PACKAGE_CONTACT "The ZEPO maintainers")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads or starts while it runs, which the linker knows nothing of. Qt's TLS loads
# libssl3 by name, and trusts the certificates of ca-certificates.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "breeze-icon-theme, ca-certificates, fonts-liberation, libssl3, qt6-qpa-plugins, qt6-translations-l10n, xdg-utils")
include(CPack)
