# The web build's third-party libraries: the prefix that scripts/web builds with emscripten from
# Debian's sources (SHARDLINE_WEB_PREFIX). It offers the same target names as the native
# pkg-config/find_package ones, so the rest of the build is the same on both.
set(SHARDLINE_WEB_PREFIX "$ENV{SHARDLINE_WEB_PREFIX}" CACHE PATH
  "Prefix with the web dependencies (scripts/web builds it)")
if(NOT EXISTS "${SHARDLINE_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No web dependency prefix at '${SHARDLINE_WEB_PREFIX}': run scripts/web")
endif()
set(WEB_INC ${SHARDLINE_WEB_PREFIX}/include)
set(WEB_LIB ${SHARDLINE_WEB_PREFIX}/lib)

function(shardline_web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
  endif()
  set(libs "")
  foreach(l IN LISTS W_LIBS)
    list(APPEND libs ${WEB_LIB}/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${W_OPTIONS}")
endfunction()

shardline_web_library(PkgConfig::SDL2 INCLUDES ${WEB_INC}/SDL2 LIBS SDL2)
shardline_web_library(PkgConfig::SDL2_TTF INCLUDES ${WEB_INC}/SDL2 ${WEB_INC}/freetype2
  LIBS SDL2_ttf freetype)
shardline_web_library(PkgConfig::SDL2_IMAGE INCLUDES ${WEB_INC}/SDL2 LIBS SDL2_image)
# The GL loader is the browser's: WebGL2 through emscripten's GLES 3 headers.
shardline_web_library(PkgConfig::EPOXY)
shardline_web_library(PkgConfig::BULLET INCLUDES ${WEB_INC}/bullet
  LIBS BulletDynamics BulletCollision LinearMath)
# Emscripten's own OpenAL on Web Audio covers every AL call the engine makes.
shardline_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
shardline_web_library(PkgConfig::SQLITE3 INCLUDES ${WEB_INC} LIBS sqlite3)
shardline_web_library(nlohmann_json::nlohmann_json INCLUDES ${WEB_INC})
shardline_web_library(glm::glm INCLUDES ${WEB_INC})
shardline_web_library(Threads::Threads)
# googletest is found by CMake's FindGTest in the prefix (the toolchain searches only there).
list(APPEND CMAKE_FIND_ROOT_PATH ${SHARDLINE_WEB_PREFIX})
# Its targets are made here, visible everywhere (FindGTest's would be local to tests/, and it
# makes no gmock target; the native build gets them from googletest's own config).
shardline_web_library(GTest::gtest INCLUDES ${WEB_INC} LIBS gtest)
shardline_web_library(GTest::gtest_main INCLUDES ${WEB_INC} LIBS gtest_main gtest)
shardline_web_library(GTest::gmock INCLUDES ${WEB_INC} LIBS gmock gtest)

# Language pieces emscripten's libc++ 13 lacks (<coroutine>, floating-point charconv, bit_cast),
# searched before the library's own headers.
# (clang 14 warns that the experimental coroutine_traits the shim relies on will go in LLVM 15.)
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/web/include -fexceptions
  -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${WEB_INC}/stb)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=5242880 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_htons,_ntohs")
