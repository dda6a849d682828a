#!/usr/bin/env bash
# Compares the two ways to bring the game's sound clips to a browser, in the same run:
# compressed (Ogg Vorbis at the quality given, decoded by the stb_vorbis decoder of SDL_mixer's
# Debian source) against synthesised in the browser from the asset generator's own code. Both
# are built with emscripten at -O2 and run under Node (the browser's engine):
#   ./scripts/web-sound-compare.sh [QUALITY]      (oggenc quality, 4 by default)
# Prints the bytes to download for each (the Ogg files, and either program's code, Brotli
# compressed) and the time to have every clip ready.
set -euo pipefail
cd "$(dirname "$0")/.."
quality=${1:-4}
missing=()
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
./web.sh --build >/dev/null
cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
export NODE_PATH=/usr/share/nodejs
vorbis=$(find "$cache/src" -maxdepth 5 -path '*libsdl2-mixer*/src/codecs/stb_vorbis' -type d | head -n 1)
[ -n "$vorbis" ] || { echo "no stb_vorbis in SDL_mixer's source under $cache/src" >&2; exit 1; }

out=build-web/sound-compare
rm -rf "$out" && mkdir -p "$out/ogg"
for wav in build-web/wasm/data/assets/sounds/*.wav; do
  oggenc -Q -q "$quality" -o "$out/ogg/$(basename "$wav" .wav).ogg" "$wav"
done
printf '#include "stb_vorbis.h"\n' >"$out/stb_vorbis.c"
emcc -O2 -I"$vorbis" web/bench/SoundDecode.c "$out/stb_vorbis.c" -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -sENVIRONMENT=node \
  -sNODERAWFS=1 -o "$out/decode.js"
emcc -O2 -std=c++20 -I. web/bench/SoundSynthesis.cpp assets/SoundArt.cpp -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -sENVIRONMENT=node \
  -o "$out/synthesis.js"
emcc -O2 -I"$vorbis" -c "$out/stb_vorbis.c" -o "$out/stb_vorbis.o"
emcc -O2 -std=c++20 -I. -c assets/SoundArt.cpp -o "$out/SoundArt.o"

br() { /usr/bin/python3 -c 'import brotli,sys; print(len(brotli.compress(open(sys.argv[1],"rb").read(), quality=11)))' "$1"; }
echo "wav.bytes $(cat build-web/wasm/data/assets/sounds/*.wav | wc -c)"
echo "ogg.q$quality.bytes $(cat "$out"/ogg/*.ogg | wc -c)"
echo "decoder.code.bytes.br $(br "$out/stb_vorbis.o")"
echo "synthesis.code.bytes.br $(br "$out/SoundArt.o")"
(cd "$out" && node decode.js ogg/*.ogg) | sed 's/^/ogg.q'"$quality"'./'
(cd "$out" && node synthesis.js) | sed 's/^/in-browser./'
