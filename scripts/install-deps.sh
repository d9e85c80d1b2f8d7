#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools need.
# Only missing packages are installed; nothing is downloaded by hand.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config git lld
  # platform layer
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libfreetype-dev libfontconfig-dev fonts-nanum
  libpng-dev libjpeg-dev zlib1g-dev libmd-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing with libFuzzer
  clang libclang-rt-14-dev
  # headless runs of the real program
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils x11-utils xdotool imagemagick
  # typing through the input method and the clipboard in the end-to-end tests
  ibus ibus-hangul xclip
  # test server and tooling
  python3 clang-format
  # sound fixtures made by external tools
  sox lame
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
