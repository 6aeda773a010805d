# Debian packages only; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The X11 client library under SDL's X11 driver: the desktop window asks the
# display server for its real size (engine/app/WindowGeometry).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(RapidJSON REQUIRED)
add_library(rapidjson INTERFACE)
target_include_directories(rapidjson INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
target_compile_definitions(rapidjson INTERFACE RAPIDJSON_HAS_STDSTRING=1)
find_package(Threads REQUIRED)

# One JDK for javac, the JNI headers and libjvm: $JAVA_HOME (or -DJAVA_HOME)
# when given, else the JDK whose javac is on the PATH. Several JDKs may be
# installed side by side; the search of FindJNI alone could mix them. The
# JNI layer (the natives the phone's Java side calls, and the calls into
# it) and its tests build when a JDK is there; playing on the desktop needs
# none, so without one (a release build of scripts/play.sh) the game core
# leaves the JNI layer out and its bridges answer from the desktop stand-in
# alone. The tests need it.
if(CRYPTAL_TESTS)
  find_package(Java 11 REQUIRED COMPONENTS Development)
else()
  find_package(Java 11 COMPONENTS Development)
endif()
add_library(jni_headers INTERFACE)
add_library(jvm_library INTERFACE)
set(CRYPTAL_HAS_JNI OFF)
if(Java_Development_FOUND)
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac_file)
    cmake_path(GET javac_file PARENT_PATH java_bin_dir)
    cmake_path(GET java_bin_dir PARENT_PATH java_home_dir)
    set(JAVA_HOME "${java_home_dir}" CACHE PATH "JDK of the JNI bridge and its tests")
  endif()
  find_package(JNI REQUIRED COMPONENTS JVM)
  set(CRYPTAL_HAS_JNI ON)
  target_include_directories(jni_headers INTERFACE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  target_compile_definitions(jni_headers INTERFACE CRYPTAL_HAS_JNI=1)
  get_filename_component(jvm_library_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
  target_link_libraries(jvm_library INTERFACE "${JAVA_JVM_LIBRARY}")
  target_link_options(jvm_library INTERFACE "-Wl,-rpath,${jvm_library_dir}")
else()
  message(STATUS "No JDK: the game core is built without its JNI layer")
endif()

# Font files, from the Debian packages scripts/setup.sh installs: the asset
# generator copies three into the asset tree and writes the pictures' words
# with the two DejaVu faces; the text tests draw with Noto Sans Regular. Each
# is looked for in the share/fonts/truetype folder of every system prefix;
# setting the cache variable points it elsewhere.
set(cryptal_font_roots "")
foreach(prefix IN LISTS CMAKE_SYSTEM_PREFIX_PATH)
  list(APPEND cryptal_font_roots "${prefix}/share/fonts/truetype")
endforeach()
function(cryptal_find_font variable file folder)
  find_file(${variable} ${file} PATHS ${cryptal_font_roots} PATH_SUFFIXES ${folder}
            NO_DEFAULT_PATH REQUIRED DOC "Font file ${file}")
endfunction()
cryptal_find_font(CRYPTAL_FONT_ROBOTO_CONDENSED_BOLD RobotoCondensed-Bold.ttf roboto/unhinted)
cryptal_find_font(CRYPTAL_FONT_NOTO_SANS_BOLD NotoSans-Bold.ttf noto)
cryptal_find_font(CRYPTAL_FONT_NOTO_SANS_REGULAR NotoSans-Regular.ttf noto)
cryptal_find_font(CRYPTAL_FONT_DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf dejavu)
cryptal_find_font(CRYPTAL_FONT_DEJAVU_SERIF_BOLD DejaVuSerif-Bold.ttf dejavu)

if(CRYPTAL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CRYPTAL_BENCH)
  find_package(benchmark REQUIRED)
endif()
