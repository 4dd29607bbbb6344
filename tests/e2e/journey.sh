#!/usr/bin/env bash
# The whole program as a student meets it: the executable that the run
# command builds, started on an X server under a window manager and driven
# from outside with the mouse and keys (xdotool), the clipboard read with
# xclip. The splash closes on a click, the library opens from the tool bar,
# the Gaussian family is chosen, the proposed N and T are read back from the
# edits and compared with the proposal worked out here from the family's
# closed-form spectrum, the spectrum page is opened and "Выход" ends the
# program with status 0. A screenshot of the screen after each step goes to
# out/pictures/e2e_*.png.
#
# Usage: tests/e2e/journey.sh [path/to/orvane]
# Without DISPLAY it starts its own Xvfb (1600 × 900) with openbox.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
exe="$(realpath "${1:-$root/build/orvane}")"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24" "$root/scripts/with-window-manager.sh" "$0" "$exe"
fi
export QT_QPA_PLATFORM=xcb
shots="${ORVANE_PICTURES:-$root/out/pictures}"
mkdir -p "$shots"
rm -f "$shots"/e2e_*.png

pid=""
say() { echo "journey: $*"; }
shot() { import -window root "$shots/e2e_$1.png"; }
fail() {
  echo "journey FAILED: $*" >&2
  shot failure || true
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  exit 1
}

# The program's visible windows whose title contains the text.
windows_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == *"$1"* ]] && echo "$w"
  done
  return 0
}
window_size() { # prints "WIDTH HEIGHT"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$WIDTH $HEIGHT"
}
splash_window() {
  local w
  for w in $(windows_titled Orvane); do
    [ "$(window_size "$w")" = "792 573" ] && echo "$w"
  done
  return 0
}
main_window() {
  local w
  for w in $(windows_titled Orvane); do
    [ "$(xdotool getwindowname "$w")" = "Orvane" ] && [ "$(window_size "$w")" != "792 573" ] && echo "$w"
  done
  return 0
}
# wait_until SECONDS COMMAND...: polls every 0.1 s until the command prints something.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    [ -n "$("$@")" ] && return 0
    sleep 0.1
  done
  return 1
}
none() { [ -z "$("$@")" ] && echo none; return 0; }
# click WINDOW X Y: a left click at a point of the window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The text of the edit at (x, y) as a user copies it: click, select all, copy.
copy_edit() {
  echo -n | xclip -selection clipboard
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# What the analysis proposes for the Gaussian pulse with k = 0, τ = 1 s:
# its spectrum e^(−(ωτ/2b)²), b = 4.292, falls to the amplitude criterion's
# 0.1 at ωm = 2b·√ln10/τ; Nmin = trunc(ωm·τ/π + 1), N = 2·Nmin and, the
# edges not being steep, T = τ/(N − 1). The engine finds ωm on a grid of
# about 0.4 rad/s above the exact value; the proposal must not depend on it.
read -r expectedN expectedT margin < <(awk 'BEGIN {
  pi = atan2(0, -1); b = 4.292; wm = 2 * b * sqrt(log(10));
  q = wm / pi + 1; nmin = int(q); n = 2 * nmin;
  printf "%d %.4f %.3f\n", n, 1 / (n - 1), (int(q + 0.4 / pi) == nmin) ? 1 : 0 }')
expectedT="${expectedT/./,}"
[ "$margin" = "1.000" ] || fail "the proposal for the Gaussian pulse lies too close to a step of Nmin"

say "starting $exe"
"$exe" &
pid=$!

# 1. The splash, closed by a click long before its ten seconds.
wait_until 20 splash_window || fail "no splash window"
splash="$(splash_window)"
seen=$(date +%s.%N)
shot 1_splash
click "$splash" 396 286
wait_until 3 none splash_window || fail "the splash did not close on a click"
closed=$(date +%s.%N)
awk -v a="$seen" -v b="$closed" 'BEGIN { exit !(b - a < 8) }' || fail "the splash closed only after its timer"
say "the splash closed on a click"

# 2. The main window, maximised; the library from the tool bar.
wait_until 10 main_window || fail "no main window"
main="$(main_window)"
read -r mainW mainH < <(window_size "$main")
read -r screenW screenH < <(xdotool getdisplaygeometry)
[ "$mainW" -eq "$screenW" ] && [ "$mainH" -gt $((screenH - 60)) ] || fail "the main window is not maximised (${mainW}x${mainH})"
sleep 0.5
shot 2_main
click "$main" 76 35 # SpeedButton11 "Библиотека сигналов", third on the tool bar
wait_until 10 windows_titled "Библиотека видеосигналов" || fail "the library did not open from the tool bar"
library="$(windows_titled "Библиотека видеосигналов" | head -n 1)"
sleep 0.5
shot 3_library
say "the library window is open"

# 3. The last family, "Гауссовские", from the family list; then "Выбрать сигнал".
click "$library" 236 33
sleep 0.5
xdotool key End Return
sleep 0.5
shot 4_gaussian_family
click "$library" 15 33
wait_until 10 none windows_titled "Библиотека видеосигналов" || fail "the library did not close on its choice"
sleep 1
shot 5_proposal
say "the Gaussian family was chosen"

# 4. The proposal, read from EditN and EditT as a user copies it.
shownN="$(copy_edit "$main" 46 $((mainH - 103)))"
shownT="$(copy_edit "$main" 196 $((mainH - 30)))"
say "EditN shows '$shownN' (expected $expectedN), EditT '$shownT' (expected $expectedT)"
[ "$shownN" = "$expectedN" ] || fail "EditN shows '$shownN', not the proposed $expectedN"
[ "$shownT" = "$expectedT" ] || fail "EditT shows '$shownT', not the proposed $expectedT"

# 5. The page "Амплитудный и фазовый спектр".
click "$main" 154 62
sleep 1
shot 6_spectrum
# compare prints the count of differing pixels, large ones as 1.2e+06.
changed="$(compare -metric AE "$shots/e2e_5_proposal.png" "$shots/e2e_6_spectrum.png" null: 2>&1 || true)"
changed="$(awk -v n="$changed" 'BEGIN { printf "%d", n + 0 }')"
[ "$changed" -gt 50000 ] || fail "the spectrum page did not open (only $changed pixels changed)"
say "the spectrum page is shown"

# 6. "Выход" on the tool bar ends the program with status 0.
click "$main" 330 35
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on \"Выход\""
wait "$pid" || status=$?
pid=""
shot 7_after_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
say "\"Выход\" ended the program with status 0"
echo "journey: passed; screenshots in $shots/e2e_*.png"
