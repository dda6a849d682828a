#!/usr/bin/env bash
# Installs the Debian packages that are missing: `deps.sh play` what the game needs to build
# and run, `deps.sh test` (the default) that and the test and benchmark frameworks and the
# tools the install tests use, `deps.sh measure` that and the X server scripts/window-cpu.sh
# runs the game in.
set -euo pipefail

play=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcli11-dev nlohmann-json3-dev libfmt-dev libfontconfig-dev
  fonts-dejavu-core
  # Mesa's OpenGL through EGL: the painter's pixel test draws on an accelerated renderer too.
  libegl1 libegl-mesa0 libgl1-mesa-dri
)
# The test frameworks, Open MPI for the suite's MPI bingo-sim, Slurm (with MUNGE) and GNU
# parallel for its runs shared out by a scheduler, the validators of the desktop files and the
# package (lintian), the package tools (dpkg-shlibdeps needs file) and groff for the manual pages.
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libopenmpi-dev openmpi-bin
  slurm-wlm munge parallel
  desktop-file-utils appstream lintian dpkg-dev file binutils groff-base gzip
)

# A virtual X server with no screen: windowed measurements on machines without a display.
measure=(xvfb)

case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  measure) packages=("${play[@]}" "${test[@]}" "${measure[@]}") ;;
  *)
    echo "usage: $0 [play|test|measure]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "This system has no apt-get. Install these packages (Debian names) and run again:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
