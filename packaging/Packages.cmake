# The packages CPack makes from the install rules (cpack in a build folder,
# or scripts/package.sh): a Debian package, whose Depends dpkg-shlibdeps
# fills from the libraries the program and the game core link, and a
# .tar.gz of the same tree that runs from wherever it is unpacked.
set(CPACK_PACKAGE_NAME cryptal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Brovik)
set(CPACK_PACKAGE_CONTACT "Brovik <games@brovik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait action game down an endless dungeon corridor")
set(CPACK_PACKAGE_DESCRIPTION "\
A swordsman descends a dungeon corridor nine cells wide, one grid step at
a time: he strikes the enemies in his way, collects jewels, hearts,
treasure boxes and a horse carriage, fires three learned skills and meets
a dragon every 825 rows. Between runs the jewels buy upgrades and swords.
Played with the mouse, the keyboard or a game controller.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CRYPTAL_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
