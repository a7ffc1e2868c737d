#!/usr/bin/env bash
# Builds the test programs that start threads with ThreadSanitizer and runs them: the block
# allocator shared by two threads, the scene loader thread, its hand-over to the Factory,
# objects made on both threads, quitting mid-load, and the game itself (with its scene loads),
# which the start-up and end-to-end tests run. Kept small for CI machines of two cores.
#
#   tools/ci-tsan.sh [build-folder]     (default: build-tsan beside this script's repo root)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-tsan}"
jobs="${MORVANE_TSAN_JOBS:-2}"
areas=(engine objects scenes startup e2e)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
export MORVANE_SOURCE_DIR="$root"
# Any report fails the run at once, with both stacks of a lock-order problem. Reports inside
# libraries outside our code are suppressed by library in tools/tsan.supp.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp ${TSAN_OPTIONS:-}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DMORVANE_SANITIZE=thread -DMORVANE_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target morvane "${areas[@]/%/_tests}" -j "$jobs"
labels="$(IFS='|'; echo "${areas[*]}")"
ctest --test-dir "$build" -L "^($labels)\$" -j "$jobs" --output-on-failure
