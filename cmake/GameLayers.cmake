# The game above the engine: one static library per folder, in layers. Each
# library links only the libraries below it, so code that calls up into a
# higher folder fails to link (its unit tests and its layer check link it on
# its own), and the include check (cmake/CheckLayers.cmake, run by ctest)
# fails on an include that points up. From the bottom:
#
#   engine                          our 2D engine layer (engine/CMakeLists.txt)
#   core                            BaseManager, the hosts, RunScene, shared names
#   uikit (screens/kit)             the UI kit and the sound manager
#   services                        what the two web-service clients share
#   progress                        the game data store
#   bridge                          the Java bridges and their desktop stand-in
#   crossmarketing, userprivacy     the two web-service clients and their views
#   screens                         loading, title, pause, credits, tutorials
#   run                             the field, its objects and the player (beside
#                                   screens: neither uses the other)
#   hud                             joystick, HUD, skill buttons, game over, backdrop
#   inventory (progress/inventory)  the inventory screens
#   app                             application, game director, game scene, contact rules
#
# gamecore, the shared library the phone's Java side loads, holds them all.

set(CRYPTAL_GAME_LIBRARIES "")
set(CRYPTAL_LAYER_MANIFEST "")

# cryptal_game_library(<name> <folder> DEPENDS <game libraries below>...
#                      [LINKS <other libraries>...])
# The sources of <folder> (without the sub-folders that are libraries of
# their own) become library <name>.
function(cryptal_game_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;LINKS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(other IN LISTS CRYPTAL_GAME_FOLDERS_WITH_LIBRARIES)
    if(other MATCHES "^${folder}/")
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
    endif()
  endforeach()
  if(NOT CRYPTAL_HAS_JNI)
    # Without a JDK: the natives and the calls over JNI (Dependencies.cmake).
    list(FILTER sources EXCLUDE REGEX "/(Jni[^/]*|Communicator|IronSourceNatives)\\.cpp$")
  endif()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC engine ${arg_DEPENDS} ${arg_LINKS})
    cryptal_use_options(${name})
  else()
    # Nothing to compile yet: the name still stands for its layer.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE engine ${arg_DEPENDS} ${arg_LINKS})
  endif()
  # Every folder this library may include: its own, and those of everything below.
  set(allowed ${folder})
  foreach(dependency IN LISTS arg_DEPENDS)
    list(APPEND allowed ${CRYPTAL_LAYER_FOLDERS_${dependency}})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(CRYPTAL_LAYER_FOLDERS_${name} ${allowed} PARENT_SCOPE)
  list(JOIN allowed "," allowed_text)
  set(CRYPTAL_LAYER_MANIFEST "${CRYPTAL_LAYER_MANIFEST}${folder}=${allowed_text}\n" PARENT_SCOPE)
  set(CRYPTAL_GAME_LIBRARIES ${CRYPTAL_GAME_LIBRARIES} ${name} PARENT_SCOPE)
  set(CRYPTAL_GAME_FOLDER_OF_${name} ${folder} PARENT_SCOPE)
endfunction()

# Folders that hold a library inside another folder's library.
set(CRYPTAL_GAME_FOLDERS_WITH_LIBRARIES screens/kit progress/inventory)

cryptal_game_library(core core)
cryptal_game_library(uikit screens/kit DEPENDS core)
cryptal_game_library(services services LINKS rapidjson)
cryptal_game_library(progress progress DEPENDS core LINKS PkgConfig::SQLITE3)
cryptal_game_library(bridge bridge DEPENDS core)
cryptal_game_library(crossmarketing crossmarketing DEPENDS bridge services)
cryptal_game_library(userprivacy userprivacy DEPENDS bridge services)
cryptal_game_library(screens screens DEPENDS uikit progress bridge crossmarketing userprivacy)
cryptal_game_library(run run DEPENDS uikit progress bridge)
cryptal_game_library(hud hud DEPENDS run screens)
cryptal_game_library(inventory progress/inventory DEPENDS hud)
cryptal_game_library(app app DEPENDS hud inventory)

include(${CMAKE_SOURCE_DIR}/bridge/GameServicesIds.cmake)
include(${CMAKE_SOURCE_DIR}/services/ServiceAddresses.cmake)

# The game's headers without its code, for what is linked beside whichever
# copy of the game a binary chooses (the simulator; see cryptal_headers_of).
cryptal_headers_of(game_headers app)

# The game core: one shared library, as on the phone, where the Java side
# loads it and finds the exported natives by name; every object of every
# layer and of the engine is in it, whether or not the desktop program calls
# it. A program that links it gets the game from it alone: its users see
# the game's headers, not the static layers, so no binary holds two copies
# of the game and its singletons.
add_library(gamecore SHARED)
target_sources(gamecore PRIVATE ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
set(whole_archives "")
foreach(library IN LISTS CRYPTAL_GAME_LIBRARIES)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND whole_archives ${library})
  endif()
endforeach()
target_link_libraries(gamecore PRIVATE
    -Wl,--whole-archive ${whole_archives} engine -Wl,--no-whole-archive)
target_link_libraries(gamecore INTERFACE game_headers)
target_link_options(gamecore PRIVATE -Wl,--no-undefined)
cryptal_use_options(gamecore)
install(TARGETS gamecore LIBRARY DESTINATION ${CRYPTAL_INSTALL_PRIVATE_LIBDIR})

# Layer checks: each library with what it stands on, linked on its own into
# a shared object that may leave nothing undefined (<name>_check), proves
# that it calls nothing above it.
foreach(library IN LISTS whole_archives)
  add_library(${library}_check SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set(whole ${library})
  if(library STREQUAL "bridge")
    # The bridge's is also the library its tests' Java VM loads the natives
    # from, as the phone loads them from gamecore, and so the one copy of the
    # bridge, the core and the engine those tests link: it holds them whole,
    # and its users see the bridge's headers only.
    list(APPEND whole core engine)
    cryptal_headers_of(bridge_headers bridge)
    target_link_libraries(bridge_check INTERFACE bridge_headers)
  endif()
  target_link_libraries(${library}_check PRIVATE
      -Wl,--whole-archive ${whole} -Wl,--no-whole-archive ${library})
  target_link_options(${library}_check PRIVATE -Wl,--no-undefined)
  cryptal_use_options(${library}_check)
endforeach()

# Headers a folder must not include although they are below it: each folder
# asks the running game only through the host it needs, the field
# core/FieldHost.h, the HUD, the screens, the inventory and the UI kit
# core/HudHost.h, the store core/StoreHost.h; the bridge and the web clients
# ask it nothing. core/RunHost.h, all of them at once, is app/'s.
set(hosts FieldHost HudHost StoreHost RunHost)
set(host_of_run FieldHost)
set(host_of_progress StoreHost)
foreach(folder IN ITEMS screens/kit screens hud progress/inventory)
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(host_of_${id} HudHost)
endforeach()
foreach(folder IN ITEMS run progress screens/kit screens hud progress/inventory
                        bridge crossmarketing userprivacy)
  string(MAKE_C_IDENTIFIER ${folder} id)
  foreach(host IN LISTS hosts)
    if(NOT host STREQUAL "${host_of_${id}}")
      string(APPEND CRYPTAL_LAYER_MANIFEST "!${folder}=core/${host}.h\n")
    endif()
  endforeach()
endforeach()

file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${CRYPTAL_LAYER_MANIFEST}")
