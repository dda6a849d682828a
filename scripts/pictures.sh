#!/usr/bin/env bash
# Makes the documentation's pictures (docs/*.png) again from the game itself. Each picture is a
# headless run with a fixed seed from a fresh home (no preference, recall, settings or window file),
# so the same build gives the same pictures on any machine (but for the time of day the last
# hands show).
#
#   scripts/pictures.sh            the game's pictures, with build/app/videobingo (GAME=... names
#                                  another build of it)
#   scripts/pictures.sh --web      also the browser page's (after ./web.sh --build; needs the
#                                  browser tests' Chromium and puppeteer-core, ./web.sh --test)
#   scripts/pictures.sh NAME ...   only these pictures (menu, help, ...)
#
# A new picture is one more `shot` line below.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/app/videobingo}
web=false
only=()
for arg in "$@"; do
  case $arg in
    --web) web=true ;;
    -*) echo "usage: scripts/pictures.sh [--web] [NAME ...]" >&2; exit 2 ;;
    *) only+=("$arg") ;;
  esac
done
[ -x "$game" ] || { echo "pictures: no game at $game (build it, or set GAME)" >&2; exit 1; }

home=$(mktemp -d "${TMPDIR:-/tmp}/bingo-pictures.XXXXXX")
trap 'rm -rf "$home"' EXIT
# The system's language would change the words on the pictures.
unset LANGUAGE LC_ALL LC_MESSAGES LANG

# shot NAME [VAR=value ...] ARGUMENTS...: docs/NAME.png from one run of the game; SEED=N seeds
# it otherwise than with 8, the other words are its environment.
shot() {
  local name=$1; shift
  if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" $name "* ]]; then
    return 0
  fi
  local environment=() seed=8
  while [[ ${1:-} == *=* && ${1:-} != -* ]]; do
    case $1 in
      SEED=*) seed=${1#SEED=} ;;
      *) environment+=("$1") ;;
    esac
    shift
  done
  rm -rf "${home:?}"/*
  env ${environment[@]+"${environment[@]}"} HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" "$game" --headless --seed "$seed" --preferences "$home/shots.txt" \
    "$@" --screenshot "docs/$name.png" >"$home.log" 2>&1 ||
    { cat "$home.log" >&2; echo "pictures: $name failed" >&2; exit 1; }
  echo "docs/$name.png"
}

shot menu --frames 120
shot help --frames 150 --press "10:menu.help 60:help.up 70:help.up 80:help.up"
shot credit --frames 150 --press 10:menu.credit
shot play-drop --frames 340 --press 10:menu.play,70:play
shot play-extra --frames 910 --press 10:menu.play,70:play
shot play-win SEED=319 --frames 700 --press 10:menu.play,30:play
shot play-scratch SEED=1034 --frames 1000 --press "10:menu.play 30:play 900:extra"
shot play-calm-win SEED=319 --set calm=true --frames 700 --press 10:menu.play,30:play
shot play-captions --no-sound --frames 340 --press 10:menu.play,70:play
shot play-extra-pt LANGUAGE=pt --frames 910 --press 10:menu.play,70:play
shot menu-es --frames 150 --press "10:menu.spanish 40:menu.volume.down 50:menu.volume.down 60:key:m"
shot figures --no-ads --frames 2300 --press "10:menu.play 30:play 700:extra 1300:play
  1900:play.menu 1950:menu.figures 2000:figures.reset"
shot recall-pt --no-ads --language pt --frames 2200 --press "10:menu.play 30:play 700:extra
  1300:play 1900:play.menu 1950:menu.recall"
shot auto-stops-es --language es --frames 300 --press "10:menu.auto 30:auto.hands.up
  40:auto.hands.up 50:auto.hands.up 60:auto.win.up 70:auto.win.up 80:auto.jackpot.up
  90:auto.price.up 100:auto.price.up 110:auto.price.up"
# The phone layouts, at a phone's pixel ratio: upright, and sideways (the compact one).
for shape in portrait:780x1688 compact:1688x780; do
  phone=(--pixel-ratio 2 --window "${shape#*:}")
  shot "phone-${shape%%:*}-menu" "${phone[@]}" --frames 120
  shot "phone-${shape%%:*}-drop" "${phone[@]}" --frames 340 --press 10:menu.play,70:play
  shot "phone-${shape%%:*}-extra" "${phone[@]}" --frames 910 --press 10:menu.play,70:play
done
rm -f "$home.log"

if $web && { [ ${#only[@]} -eq 0 ] || [[ " ${only[*]} " == *" web-phone "* ]]; }; then
  cache=${BINGO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/videobingo-web}
  NODE_PATH="$cache/node/node_modules${NODE_PATH:+:$NODE_PATH}" node web/shoot.js docs/web-phone.png 5
  echo docs/web-phone.png
fi
