#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need;
# does nothing (and needs no network) when they are all present.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev                      # the GUI toolkit
  qt6-qpa-plugins                   # its platform plugins for a desktop window
  libgtest-dev                      # model tests
  libbenchmark-dev libfftw3-dev     # benchmarks; FFTW is the speed reference only
  fonts-liberation fonts-dejavu-core  # the same text rendering on every machine
  clang libclang-rt-14-dev          # libFuzzer targets (the runtime is only recommended by clang)
  xvfb xauth                        # window tests on a real X server
  openbox                           # a window manager on that server: maximised windows, modal dialogs
  xdotool xclip imagemagick         # the journey through the real program: input, clipboard, screenshots
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
