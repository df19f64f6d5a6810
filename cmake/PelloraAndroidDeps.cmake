# Android: every outside library is built from a source tree the build is
# pointed at (docs/android.md lists the versions). The targets keep the names
# the desktop build gives them, so each folder links the same names on both.
set(PELLORA_SDL2_DIR "" CACHE PATH "SDL 2 source tree")
set(PELLORA_SDL2_MIXER_DIR "" CACHE PATH "SDL2_mixer source tree")
set(PELLORA_SDL2_TTF_DIR "" CACHE PATH "SDL2_ttf source tree (with its external/freetype)")
set(PELLORA_SDL2_IMAGE_DIR "" CACHE PATH "SDL2_image source tree")
set(PELLORA_BOX2D_DIR "" CACHE PATH "Box2D 2.4 source tree")
set(PELLORA_PUGIXML_DIR "" CACHE PATH "pugixml source tree")
set(PELLORA_MBEDTLS_DIR "" CACHE PATH "mbedTLS 2.28 source tree")
set(PELLORA_GLM_DIR "" CACHE PATH "glm source tree (headers only)")
set(PELLORA_FMT_DIR "" CACHE PATH "fmt source tree")
set(PELLORA_CLI11_DIR "" CACHE PATH "CLI11 source tree (headers only)")

foreach(_dir SDL2 SDL2_MIXER SDL2_TTF SDL2_IMAGE BOX2D PUGIXML MBEDTLS GLM FMT CLI11)
  if(NOT IS_DIRECTORY "${PELLORA_${_dir}_DIR}")
    message(FATAL_ERROR "Android build: set PELLORA_${_dir}_DIR to its source tree (docs/android.md)")
  endif()
endforeach()

find_package(Threads REQUIRED)
set(BUILD_SHARED_LIBS ON)  # SDL's activity loads each library on its own

# SDL first: its satellites look for the target SDL2::SDL2.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_SDL2_DIR} sdl2 EXCLUDE_FROM_ALL)

# Only what the game plays: WAV synthesised in memory, no decoders to vendor.
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
foreach(_codec FLAC MOD MIDI OPUS MP3 WAVPACK)
  set(SDL2MIXER_${_codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_SDL2_MIXER_DIR} sdl2_mixer EXCLUDE_FROM_ALL)

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_SDL2_TTF_DIR} sdl2_ttf EXCLUDE_FROM_ALL)

# PNG out (screenshots) and in; the rest of the formats are not needed.
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(_fmt AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${_fmt} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_SDL2_IMAGE_DIR} sdl2_image EXCLUDE_FROM_ALL)

# The code includes both <SDL.h> and <SDL2/SDL.h>, as the packaged headers allow.
set(_sdl_shim ${CMAKE_BINARY_DIR}/sdl2-include)
file(MAKE_DIRECTORY ${_sdl_shim})
if(NOT EXISTS ${_sdl_shim}/SDL2)
  file(CREATE_LINK ${PELLORA_SDL2_DIR}/include ${_sdl_shim}/SDL2 SYMBOLIC)
endif()

function(_pellora_alias name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
_pellora_alias(PkgConfig::SDL2 SDL2::SDL2)
target_include_directories(PkgConfig::SDL2 INTERFACE ${_sdl_shim} ${PELLORA_SDL2_DIR}/include)
_pellora_alias(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer)
_pellora_alias(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf)
_pellora_alias(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image)
find_library(PELLORA_GLES3_LIBRARY GLESv3 REQUIRED)
find_library(PELLORA_EGL_LIBRARY EGL REQUIRED)
_pellora_alias(PkgConfig::GLES ${PELLORA_GLES3_LIBRARY} ${PELLORA_EGL_LIBRARY})

# The rest link statically into the game's library.
set(BUILD_SHARED_LIBS OFF)
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_BOX2D_DIR} box2d EXCLUDE_FROM_ALL)
_pellora_alias(pellora::box2d box2d)

add_subdirectory(${PELLORA_PUGIXML_DIR} pugixml EXCLUDE_FROM_ALL)
if(NOT TARGET pugixml::pugixml)
  _pellora_alias(pugixml::pugixml pugixml)
endif()

set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLORA_MBEDTLS_DIR} mbedtls EXCLUDE_FROM_ALL)
_pellora_alias(pellora::mbedcrypto mbedcrypto)

add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm INTERFACE ${PELLORA_GLM_DIR})

add_subdirectory(${PELLORA_FMT_DIR} fmt EXCLUDE_FROM_ALL)

add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 INTERFACE ${PELLORA_CLI11_DIR}/include)
