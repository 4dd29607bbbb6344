#!/usr/bin/env bash
# Starts Orvane: installs whatever of the needed packages is missing (as
# root, on Debian 12), builds the program when something changed, and runs
# it on the desktop. Arguments are passed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Orvane is a desktop program and needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target orvane
exec "$root/build/orvane" "$@"
