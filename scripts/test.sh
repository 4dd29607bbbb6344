#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: in a normal build,
# under AddressSanitizer and UndefinedBehaviorSanitizer, the window tests once
# more on a real X server (Xvfb), and every fuzz target for a fixed budget.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
fuzz_seconds="${ORVANE_FUZZ_SECONDS:-30}"

echo "== normal build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE x11

echo "== window tests on a real X server (Xvfb, xcb, openbox)"
xvfb-run -a -s "-screen 0 1600x900x24" "$root/scripts/with-window-manager.sh" \
  ctest --test-dir "$root/build" --output-on-failure -L x11

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DORVANE_SANITIZE=ON -DORVANE_BUILD_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE x11

echo "== fuzz targets, ${fuzz_seconds} s each"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON
cmake --build "$root/build-fuzz" -j "$jobs"
# Every seed corpus names a target that must have been built, so a target
# lost from the build fails here instead of passing by running nothing, and
# every target built has its seed corpus.
for f in "$root"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  if [ ! -d "$root/fuzz/corpus/$(basename "$f")" ]; then
    echo "$(basename "$f"): no seed corpus in fuzz/corpus"
    exit 1
  fi
done
ran=0
for corpus in "$root"/fuzz/corpus/fuzz_*; do
  name="$(basename "$corpus")"
  f="$root/build-fuzz/fuzz/$name"
  if [ ! -x "$f" ]; then
    echo "$name: seed corpus without a built target"
    exit 1
  fi
  ran=$((ran + 1))
  work="$(mktemp -d)"
  echo "-- $name"
  # New inputs go to a scratch folder; the seed corpus in the repository is only read.
  status=0
  "$f" -max_total_time="$fuzz_seconds" -timeout=5 -print_final_stats=1 \
       "$work" "$root/fuzz/corpus/$name" >"$work.log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done " "$work.log" || true
  [ "$status" -eq 0 ] || tail -n 60 "$work.log"
  rm -f "$work.log"
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    echo "$name failed (status $status)"
    exit 1
  fi
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz target ran"
  exit 1
fi
echo "fuzz targets: all $ran passed"
