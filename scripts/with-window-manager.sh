#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# so that maximised windows, modal dialogs and focus behave as on a desktop;
# stops the window manager afterwards and returns the command's status.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  echo "with-window-manager.sh: DISPLAY is not set" >&2
  exit 2
fi
if [ "$#" -eq 0 ]; then
  echo "usage: with-window-manager.sh COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

ready="$(mktemp -u /tmp/orvane-wm.XXXXXX)"
# openbox runs the --startup command once it manages the screen.
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  [ -e "$ready" ] && break
  sleep 0.1
done
if [ ! -e "$ready" ]; then
  echo "with-window-manager.sh: openbox did not start" >&2
  kill "$wm" 2>/dev/null || true
  exit 2
fi
rm -f "$ready"

status=0
"$@" || status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
exit "$status"
