# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree of each package.
# Debian keeps games in /usr/games: the Debian package's program moves
# there, and its run path ($ORIGIN/../lib/cryptal) still finds the game
# core; the desktop entry starts it from there, whether or not the
# session's PATH holds /usr/games. The other packages keep bin/.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/bin/cryptal" "${usr}/games/cryptal")
  file(REMOVE_RECURSE "${usr}/bin")
  file(GLOB entries "${usr}/share/applications/*.desktop")
  foreach(entry IN LISTS entries)
    file(READ "${entry}" text)
    string(REGEX REPLACE "\nExec=cryptal" "\nExec=/usr/games/cryptal" text "${text}")
    file(WRITE "${entry}" "${text}")
  endforeach()
endif()
