#!/usr/bin/env bash
# Installs whatever is missing (Debian, as root) and builds the program and
# its tests in build/. Quick when everything is already there. Arguments are
# CMake options for build/ (the test command passes -DRATIOCRAFT_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libxcb1-dev libxcb-xfixes0-dev libgmp-dev libmpfr-dev
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils openbox imagemagick fonts-dejavu-core
  libicu-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
elif (($#)); then
  cmake -S . -B build "$@" >/dev/null
fi
cmake --build build -j "$jobs"
