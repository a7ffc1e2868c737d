#!/usr/bin/env bash
# Runs every fuzz target for a fixed time on the build of tools/ci-asan.sh (made or brought up
# to date here), two at a time. A target starts from its seeds and its regression inputs; any
# crash, sanitizer report, leak, hang or runaway memory fails the run, and the input is kept in
# <build>/fuzz/findings/<target>/ (copy it into fuzz/regressions/<target>/ once fixed).
#
#   tools/ci-fuzz.sh [build-folder]      (default: build-asan beside this script's repo root)
#   MORVANE_FUZZ_SECONDS=3600 tools/ci-fuzz.sh     for an hour per target
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-asan}"
jobs="${MORVANE_FUZZ_JOBS:-2}"
# 30 s a target keeps the whole CI run inside its budget on two cores, with room for the
# readers still to come.
seconds="${MORVANE_FUZZ_SECONDS:-30}"
source "$root/tools/asan-build.sh"

configure_asan_build
list="$build/fuzz/targets.txt"
mapfile -t targets < <(cut -d'|' -f1 "$list")
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

work="$build/fuzz/run"
rm -rf "$work"
mkdir -p "$work"
cd "$root"  # where libFuzzer leaves anything not under its artifact prefix

run_target() {
  local name="$1" binary="$2" dictionary="$3" regressions="$4" seeds="$5" extra="$6"
  local corpus="$work/corpus/$name" findings="$build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/")
  [ -n "$dictionary" ] && options+=(-dict="$dictionary")
  # shellcheck disable=SC2206
  [ -n "$extra" ] && options+=($extra)
  local inputs=("$corpus")
  [ -d "$regressions" ] && inputs+=("$regressions")
  # shellcheck disable=SC2206
  [ -n "$seeds" ] && inputs+=($seeds)
  if "$binary" "${options[@]}" "${inputs[@]}" > "$work/$name.log" 2>&1; then
    echo "fuzz: $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$name.log" | tail -1)," \
         "$(find "$corpus" -type f | wc -l) inputs added to the corpus"
  else
    echo "fuzz: $name FAILED; input kept in $findings/" >&2
    tail -n 60 "$work/$name.log" >&2
    return 1
  fi
}

failed=0
running=0
while IFS='|' read -r name binary dictionary regressions seeds extra; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$name" "$binary" "$dictionary" "$regressions" "$seeds" "$extra" &
  running=$((running + 1))
done < "$list"
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
