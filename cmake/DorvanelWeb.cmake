# The browser build: the same game compiled to WebAssembly with Emscripten, against the libraries
# that web/build-libraries.sh builds from Debian's sources into DORVANEL_WEB_LIBS. The assets are
# the ones a native build generated (DORVANEL_WEB_ASSETS): the art tools run on the host.
set(DORVANEL_WEB_LIBS "" CACHE PATH "where web/build-libraries.sh put the browser's libraries")
set(DORVANEL_WEB_ASSETS "" CACHE PATH "the assets folder of a native build")
if(NOT IS_DIRECTORY "${DORVANEL_WEB_LIBS}/lib")
  message(FATAL_ERROR "DORVANEL_WEB_LIBS must name the prefix web/build-libraries.sh made")
endif()
if(NOT IS_DIRECTORY "${DORVANEL_WEB_ASSETS}/data")
  message(FATAL_ERROR "DORVANEL_WEB_ASSETS must name the assets folder of a native build")
endif()

# Ours before Emscripten's own sysroot, whose SDL2 files stand for its downloaded port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${DORVANEL_WEB_LIBS})
list(PREPEND CMAKE_PREFIX_PATH ${DORVANEL_WEB_LIBS})
set(SDL2_DIR ${DORVANEL_WEB_LIBS}/lib/cmake/SDL2 CACHE PATH "SDL2 built for the browser" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} ${DORVANEL_WEB_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
include_directories(SYSTEM ${DORVANEL_WEB_LIBS}/include)

# No threads in the page (it is served from any static host, which need not isolate it), and
# exceptions caught where the game catches them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SDL's static library is all there is: give it the name the shells link.
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()

# The Java bridge compiles against the headers alone (no Java VM in a page: every look-up fails
# cleanly and the game uses its fallbacks).
set(JNI_FOUND FALSE)
set(POND_ANDROID_JNI_INCLUDE_DIR /usr/include/android/nativehelper CACHE PATH "jni.h's folder")

# The same warnings as the native build, as errors, less those of Emscripten's compiler that
# flag the house style itself: string literals split over lines inside a list of them, an
# `init` with the engine's arguments beside the base's, and RapidJSON's comparison operators.
function(dorvanel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-string-concatenation
                         -Wno-overloaded-virtual -Wno-ambiguous-reversed-operator)
endfunction()
