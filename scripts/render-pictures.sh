#!/usr/bin/env bash
# Renders representative charts and windows to PNG files in out/pictures
# (or the folder given), for a person to judge.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
out="${1:-$root/out/pictures}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target renderers
for r in "$root"/build/renderers/render_*; do
  [ -x "$r" ] && QT_QPA_PLATFORM=offscreen "$r" "$out"
done
