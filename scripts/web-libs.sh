#!/usr/bin/env bash
# Builds the libraries of the WebAssembly game (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# freetype and fmt) from Debian's source packages with emscripten, into a cache outside the
# checkout that later builds reuse. Prints the install prefix; progress goes to standard error.
#
# The source entries are derived from this machine's own apt sources and kept in the cache's
# own apt folders, so the system's apt configuration is never changed.
set -euo pipefail

cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
jobs=${BINGO_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
prefix=$cache/prefix
mkdir -p "$cache"/{apt/sources.list.d,apt/lists/partial,apt/cache/archives/partial,src,build,logs} "$prefix"

apt_opts=(
  -o Dir::Etc::SourceList=/dev/null
  -o "Dir::Etc::SourceParts=$cache/apt/sources.list.d"
  -o "Dir::State::Lists=$cache/apt/lists"
  -o "Dir::Cache=$cache/apt/cache"
)
# Root has no unprivileged download user to hand the cache's folders to.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

# Source entries: every enabled binary entry of the machine's sources, as a source entry.
derive_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f"
  done >"$cache/apt/sources.list.d/derived.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
         }' "$f"
  done >"$cache/apt/sources.list.d/derived.sources"
}

packages=(libsdl2 freetype fmtlib libsdl2-image libsdl2-mixer libsdl2-ttf)

# The unpacked source folder of a package, if there is one.
source_dir() {
  find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

# Downloads and unpacks the source packages not unpacked yet.
fetch_sources() {
  local missing=() package dsc
  for package in "${packages[@]}"; do
    [ -n "$(source_dir "$package")" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: fetching the source packages ${missing[*]}" >&2
  (cd "$cache/src" && apt-get "${apt_opts[@]}" source --download-only "${missing[@]}") \
    >"$cache/logs/fetch.log" 2>&1 || {
    echo "web: apt-get source failed; the end of $cache/logs/fetch.log:" >&2
    tail -n 20 "$cache/logs/fetch.log" >&2
    return 1
  }
  for package in "${missing[@]}"; do
    dsc=$(ls "$cache/src/${package}"_*.dsc | sort | tail -n 1)
    (cd "$cache/src" && dpkg-source -x --skip-patches "$dsc") >>"$cache/logs/fetch.log" 2>&1
  done
}

# Built for size: the page's download is most of its start-up time. The build type is part of
# every stamp, so a cache built another way rebuilds.
build_type=MinSizeRel

# Configures, builds and installs one library unless the same source and options are
# installed already.
build() {
  local name=$1 package=$2
  shift 2
  local src stamp want
  src=$(source_dir "$package")
  stamp=$prefix/.stamp-$name
  want="$(basename "$src") -DCMAKE_BUILD_TYPE=$build_type $*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  local log=$cache/logs/$name.log
  echo "web: building $name from $(basename "$src")" >&2
  rm -rf "$cache/build/$name"
  if ! {
    emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE="$build_type" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$cache/build/$name" -j "$jobs" &&
      cmake --install "$cache/build/$name"
  } >"$log" 2>&1; then
    echo "web: building $name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
  echo "$want" >"$stamp"
}

sdl2() {
  # Only what the game uses: video with the WebGL renderer, audio, events, timers, files and
  # the locale. No joystick, haptics, sensors, power, threads or built-in test code.
  build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_THREADS=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON
}

freetype() {
  build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

fmt() {
  build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
}

sdl2_image() {
  # PNG only, read by the bundled stb_image and written by the bundled miniz: no libpng.
  # "Vendored" keeps the installed configuration from asking for a libpng that is not there.
  local off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    "${off[@]}"
}

sdl2_mixer() {
  # WAV only.
  build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
}

sdl2_ttf() {
  build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# The header-only libraries come from the machine's own Debian packages, copied beside the
# others so that the cross build finds them and nothing else of the host.
header_libraries() {
  local want
  want=$(dpkg-query -W -f='${Version} ' libcli11-dev nlohmann-json3-dev)
  [ -f "$prefix/.stamp-headers" ] && [ "$(cat "$prefix/.stamp-headers")" = "$want" ] && return 0
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/CLI" "$prefix/include/nlohmann" "$prefix/share/cmake/CLI11" \
    "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  echo "$want" >"$prefix/.stamp-headers"
}

# Runs the named steps side by side and fails when any of them failed.
together() {
  local pids=() failed=0 step pid
  for step in "$@"; do
    "$step" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  return $failed
}

if [ ! -s "$cache/apt/lists/.updated" ] || [ -n "${BINGO_WEB_REFRESH:-}" ]; then
  derive_sources
  apt-get "${apt_opts[@]}" update >"$cache/logs/apt-update.log" 2>&1 ||
    echo "web: some source lists could not be read (see $cache/logs/apt-update.log)" >&2
  date >"$cache/apt/lists/.updated"
fi

fetch_sources

# Configuring runs one compiler at a time, so independent libraries configure side by side.
header_libraries
together sdl2 freetype fmt
together sdl2_image sdl2_mixer sdl2_ttf
echo "$prefix"
