#!/usr/bin/env bash
# What a player gets from an install, checked on a real one:
#   install_test.sh prefix  BUILD_DIR   cmake --install into a temporary prefix, then moved
#   install_test.sh package BUILD_DIR   cpack -G DEB, the package's files unpacked with dpkg -x
# Either way the desktop files pass their validators and the installed programs run from
# where they were put, without the build tree.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
id=$(sed -n 's/^BINGO_APP_ID:STRING=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
bindir=$(sed -n 's/^BINGO_INSTALL_BINDIR:STRING=//p' "$build/CMakeCache.txt")
hardening=$(sed -n 's/^BINGO_HARDENING:BOOL=//p' "$build/CMakeCache.txt")
sanitized=$(sed -n 's/^BINGO_SANITIZE:BOOL=//p' "$build/CMakeCache.txt")
# The sanitizers' build goes without the hardening, and its programs are several times larger.
[ "$sanitized" = ON ] && hardening=OFF
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# The Debian package holding the library file the loader takes for name in program.
library_package() {
  local path
  path=$(ldd "$1" | awk -v name="$2" '$1 == name { print $3 }')
  [ -n "$path" ] || return 0
  # With /usr merged, dpkg may know the file under either name.
  for candidate in "$path" "${path#/usr}" "/usr$path"; do
    if dpkg -S "$candidate" >/dev/null 2>&1; then
      dpkg -S "$candidate" | head -n 1 | cut -d: -f1
      return 0
    fi
  done
}

# Runs the game from prefix with its own home folders, as a player would from a shell.
run_game() {
  local prefix=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    "$prefix/$bindir/videobingo" "$@"
}

# The files an install must hold, valid, and the programs running from there.
check_tree() {
  local prefix=$1
  local share=$prefix/share
  for program in videobingo bingo-sim; do
    [ -x "$prefix/$bindir/$program" ] || fail "$program is not in $prefix/$bindir"
  done
  [ -n "$(ls "$share/videobingo/sprites" 2>/dev/null)" ] || fail "no sprites in $share/videobingo"
  [ -n "$(ls "$share/videobingo/sounds" 2>/dev/null)" ] || fail "no sounds in $share/videobingo"

  local desktop=$share/applications/$id.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  grep -qx "Exec=videobingo" "$desktop" || fail "$desktop does not start videobingo"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop does not name the icon $id"
  local metainfo=$share/metainfo/$id.metainfo.xml
  # Pedantic: a note of any level counts, as the software centres' own checks are stricter.
  if ! appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
      grep -qE '^[EWIP]: ' "$work/appstream.txt"; then
    cat "$work/appstream.txt" >&2
    fail "appstreamcli validate --pedantic has notes on $metainfo"
  fi
  for picture in $(grep -oE '<image[^>]*>[^<]*</image>' "$metainfo" | sed -E 's|.*/([^/<]*)</image>|\1|'); do
    [ -f "$source/docs/$picture" ] || fail "$metainfo shows $picture, which docs/ does not hold"
  done
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo does not hold $version"

  local doc=$share/doc/videobingo
  grep -q '^License: Expat$' "$doc/copyright" 2>/dev/null || fail "no licence in $doc/copyright"
  if [ -f "$doc/changelog.gz" ]; then
    zcat "$doc/changelog.gz" >"$work/changelog"
    local logged
    logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
    [ "$logged" = "$version" ] ||
      fail "the changelog's latest entry is $logged, not $version (packaging/changelog)"
  else
    fail "no changelog in $doc"
  fi

  for size in 16 24 32 48 64 128 256 512; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
      fail "no icon $icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
      fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    fi
  done

  # Each page renders without a warning (that it names every option its program lists is
  # checked with the documentation, by tests/docs/options_test.sh).
  for program in videobingo bingo-sim; do
    local page=$share/man/man6/$program.6.gz
    if [ ! -f "$page" ]; then
      fail "no manual page $page"
      continue
    fi
    local warnings
    warnings=$(zcat "$page" | groff -man -Tascii -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done

  local line
  line=$(run_game "$prefix" --version)
  [[ "$line" == "videobingo $version"* ]] || fail "videobingo --version said \"$line\""
  line=$("$prefix/$bindir/bingo-sim" --version)
  [[ "$line" == "bingo-sim $version"* ]] || fail "bingo-sim --version said \"$line\""

  # The assets come from the install, not the build.
  # Read whole first: grep -q stops at its match, and the game then dies writing into a closed
  # pipe, which pipefail would count as a failure.
  local help
  help=$(run_game "$prefix" --help)
  grep -qF "(default $share/videobingo)" <<<"$help" ||
    fail "the game in $prefix does not take its assets from $share/videobingo"
  rm -f "$work/shot.png"
  # A fresh player each time: a game goes on from where the last run on its files stood.
  rm -rf "$work/home/data"
  if ! run_game "$prefix" --headless --seed 8 --frames 340 --press 10:menu.play,70:play \
      --screenshot "$work/shot.png" >"$work/game.txt" 2>&1; then
    cat "$work/game.txt" >&2
    fail "the game in $prefix did not run"
  fi
  grep -q "screen play, hands 1" "$work/game.txt" || fail "the game in $prefix played no hand"
  [ "$(png_size "$work/shot.png" 2>/dev/null)" = "1280x720" ] || fail "no screenshot from $prefix"

  "$prefix/$bindir/bingo-sim" --hands 70000 --seed 1 --threads 2 --json >"$work/sim.json" ||
    fail "bingo-sim in $prefix did not run"
  grep -q "\"version\":\"$version\"" "$work/sim.json" || fail "bingo-sim's summary has no version"
  grep -q '"hands":70000' "$work/sim.json" || fail "bingo-sim did not play its hands"
}

case $mode in
  prefix)
    cmake --install "$build" --prefix "$work/usr" >/dev/null
    check_tree "$work/usr"
    # Moved elsewhere as a whole, it still finds its own files.
    mv "$work/usr" "$work/moved"
    check_tree "$work/moved"
    ;;
  package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.txt" 2>&1 ||
      { cat "$work/cpack.txt" >&2; fail "cpack -G DEB failed"; exit 1; }
    deb=$work/package/videobingo_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || { ls "$work/package" >&2; fail "cpack wrote no $(basename "$deb")"; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    # lintian at its default level must say nothing; of its notes, those on the hardening and
    # on what stripping left count too, when the build is hardened.
    command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh test installs it)"
    lintian -I "$deb" 2>/dev/null >"$work/lintian.txt" || true
    notes='^[EW]: '
    [ "$hardening" = ON ] && notes='^([EW]: |I: [^ ]+ (hardening-|binary-has-unneeded-section))'
    if grep -qE "$notes" "$work/lintian.txt"; then
      grep -E "$notes" "$work/lintian.txt" >&2
      fail "lintian has errors or warnings on $(basename "$deb")"
    fi
    # Every library the programs load comes from a package it depends on, and no build tool.
    dpkg -x "$deb" "$work/root"
    for program in videobingo bingo-sim; do
      for library in $(objdump -p "$work/root/usr/$bindir/$program" | awk '/NEEDED/ { print $2 }'); do
        owner=$(library_package "$work/root/usr/$bindir/$program" "$library")
        [ -n "$owner" ] || { fail "no Debian package holds $library"; continue; }
        [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
          fail "$program loads $library from $owner, which the package does not depend on ($depends)"
      done
    done
    [[ "$depends" == *fonts-dejavu-core* ]] || fail "the package does not depend on the font ($depends)"
    [[ "$depends" != *-dev* ]] || fail "the package depends on development packages ($depends)"
    # The figures docs/install.md gives of the package: its counts, and its size within 5 %.
    size=yes
    [ "$sanitized" = ON ] && size=no
    DEB=$deb CHECK_SIZE=$size bash "$source/scripts/measure.sh" --check package ||
      fail "docs/install.md's package figures are out of date"
    check_tree "$work/root/usr"
    ;;
  *)
    echo "usage: $0 prefix|package BUILD_DIR" >&2
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "install ($mode): every check passed"
