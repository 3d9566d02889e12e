# The two Debian packages: `spacegame` (the game, its tables, desktop entry, icon and manual)
# and `spacegame-service` (the web service, its systemd unit and configuration file).
# Their library dependencies are worked out from what the programs and the game's front-end
# module (SDL and its text and picture libraries) link, and the sound mixer the game loads when
# its sound opens is named here, since nothing links it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Space Game developers <maintainers@users.noreply.c-seed-1cee5a79.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME spacegame)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The fonts its labels are drawn with, the General MIDI sound font its music plays with, and
# the mixer its sound output loads (2.6.0 is the first with every function it takes).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, timgm6mb-soundfont, libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_COMPONENT_GAME_DESCRIPTION "space shooter with an idle hub
A single-player 2D space shooter made for touch screens, played with the
mouse or a touch screen: arcade runs through five biomes and their bosses,
and an idle hub where drones fight on their own, currencies accrue, and the
armory and hangar grow the fleet. The game keeps its saves in the user's data
folder and talks to its web service (one it starts itself, or the one of the
spacegame-service package) for its clock and leaderboards.")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME spacegame-service)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS "init-system-helpers (>= 1.54~)")
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "web service of the space shooter game
The HTTP service that games of the spacegame package talk to: its clock,
online copies of the saves, one-use score keys and the leaderboard of each
zone. It stores in SQLite or PostgreSQL and runs under systemd with its own
account and state folder.")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/tools/package/conffiles ${CMAKE_SOURCE_DIR}/tools/package/postinst
    ${CMAKE_SOURCE_DIR}/tools/package/prerm ${CMAKE_SOURCE_DIR}/tools/package/postrm)

include(CPack)
