# The game core: one shared library, as on the phone, where the Java side
# loads it and finds the exported natives by name. The game's
# folders each add their own sources; the engine is linked in whole.
add_library(gamecore SHARED)
set(CRYPTAL_GAME_FOLDERS core app run hud progress screens bridge services crossmarketing userprivacy)
foreach(folder IN LISTS CRYPTAL_GAME_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  target_sources(gamecore PRIVATE ${folder_sources})
endforeach()
target_link_libraries(gamecore PUBLIC engine PkgConfig::SQLITE3 PkgConfig::CURL jni_headers)
target_include_directories(gamecore PUBLIC ${RAPIDJSON_INCLUDE_DIRS})
target_compile_definitions(gamecore PUBLIC RAPIDJSON_HAS_STDSTRING=1)
include(${CMAKE_SOURCE_DIR}/bridge/GameServicesIds.cmake)
include(${CMAKE_SOURCE_DIR}/services/ServiceAddresses.cmake)
