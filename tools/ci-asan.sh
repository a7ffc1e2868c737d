#!/usr/bin/env bash
# Builds everything but the benchmarks with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole suite, the replays of the fuzz targets included. Any report fails the run,
# a leak too. tools/ci-fuzz.sh runs the fuzz targets on the same build.
#
#   tools/ci-asan.sh [build-folder]     (default: build-asan beside this script's repo root)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-asan}"
jobs="${MORVANE_ASAN_JOBS:-2}"
source "$root/tools/asan-build.sh"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
export MORVANE_SOURCE_DIR="$root"
# SDL loads the GL libraries with a window and unloads them with it; what they keep for the
# process then looks leaked, from a library LeakSanitizer can no longer name. Loaded from the
# start, they stay to the end and their memory stays reachable. (The game runs that tests start
# inherit this.)
dri="/usr/lib/$(gcc -dumpmachine)/dri/swrast_dri.so"
preload="libEGL.so.1:libGL.so.1"
[ -e "$dri" ] && preload="$preload:$dri"

configure_asan_build
cmake --build "$build" -j "$jobs"
LD_PRELOAD="$preload${LD_PRELOAD:+:$LD_PRELOAD}" \
  ctest --test-dir "$build" -j "$jobs" --output-on-failure
