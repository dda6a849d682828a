# Set-up of the WebAssembly build, before the layers: its libraries, and the sprites, sounds
# and fonts that go into the page's data package.

# Its libc++ has coroutines only under std::experimental (see runtime/detail/Coroutine.h); the
# compiler says so at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A warning stops this build as it stops the native suite's.
add_compile_options(-Werror)

# The libraries were built as static libraries only (scripts/web-libs.sh); the layers name
# the plain targets.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# The game reads its sprites and sounds here in the page's file system, and its fonts where
# Debian keeps them, so it needs no arguments.
set(BINGO_ASSET_DIR /assets CACHE INTERNAL "Sprites and sounds in the page's file system")
set(BINGO_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

# The asset generator runs on the building machine, not as WebAssembly.
set(BINGO_HOST_ASSET_GENERATOR "" CACHE FILEPATH "The asset generator built for this machine")
if(NOT EXISTS "${BINGO_HOST_ASSET_GENERATOR}")
  message(FATAL_ERROR "Set BINGO_HOST_ASSET_GENERATOR to a native asset_generator (./web.sh does)")
endif()
# Debian's python3-fonttools, for Debian's own interpreter, cuts the fonts down.
find_program(BINGO_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(BINGO_WEB_DATA ${CMAKE_BINARY_DIR}/data)
set(web_assets_stamp ${BINGO_WEB_DATA}/assets/assets.stamp)
add_custom_command(
  OUTPUT ${web_assets_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BINGO_WEB_DATA}/assets
  COMMAND ${BINGO_HOST_ASSET_GENERATOR} --out ${BINGO_WEB_DATA}/assets
  COMMAND ${CMAKE_COMMAND} -E touch ${web_assets_stamp}
  DEPENDS ${BINGO_HOST_ASSET_GENERATOR}
  COMMENT "Drawing sprites and synthesising sounds into ${BINGO_WEB_DATA}/assets"
  VERBATIM)

# The two faces of the font, cut down to the characters that the three languages and the
# game's signs use: the whole faces would be most of the download.
set(web_font_characters
  "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD")
set(web_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(out ${BINGO_WEB_DATA}/fonts/${face}.ttf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BINGO_WEB_DATA}/fonts
    COMMAND ${BINGO_PYTHON3} -m fontTools.subset ${BINGO_WEB_FONT_DIR}/${face}.ttf
            --unicodes=${web_font_characters} --output-file=${out}
            # FontForge's time stamps, which the subsetter cannot cut and would drop anyway.
            --drop-tables+=FFTM
    DEPENDS ${BINGO_WEB_FONT_DIR}/${face}.ttf
    COMMENT "Cutting ${face}.ttf down to the game's characters"
    VERBATIM)
  list(APPEND web_fonts ${out})
endforeach()

# Pictures the page draws itself (web/ArtMain.cpp, in workers beside the download) rather than
# downloads: those that take less time to draw than to download on a phone's network
# (./web.sh --measure prints both for every sprite). The sound clips are all made there too.
set(BINGO_WEB_DRAWN_SPRITES
  background display_bg bola_esp01 bola_esp02 bola_esp03 bola_esp04 bola_esp05 bola_esp06
  anim_01 anim_02 anim_05 anim_06 big01 big02 big03 big04 big05 big06 big07 big08 big09
  CACHE STRING "Sprites the page draws rather than downloads")

# Squeezing the sprites takes minutes the first time; the results are kept in the web cache.
if(DEFINED ENV{BINGO_WEB_CACHE})
  set(web_cache_default $ENV{BINGO_WEB_CACHE}/site)
else()
  set(web_cache_default ${CMAKE_BINARY_DIR}/site-cache)
endif()
set(BINGO_WEB_SITE_CACHE ${web_cache_default} CACHE PATH "Squeezed, minified and compressed files")

set(web_sprites_stamp ${BINGO_WEB_DATA}/packed/sprites.stamp)
add_custom_command(
  OUTPUT ${web_sprites_stamp}
  COMMAND ${BINGO_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/site.py sprites
          --from ${BINGO_WEB_DATA}/assets/sprites --to ${BINGO_WEB_DATA}/packed/sprites
          --cache ${BINGO_WEB_SITE_CACHE} --skip ${BINGO_WEB_DRAWN_SPRITES}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_sprites_stamp}
  DEPENDS ${web_assets_stamp} ${CMAKE_CURRENT_SOURCE_DIR}/web/site.py
  COMMENT "Squeezing the sprites the page downloads"
  VERBATIM)

add_custom_target(assets ALL DEPENDS ${web_assets_stamp} ${web_sprites_stamp} ${web_fonts})
