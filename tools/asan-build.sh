# Sourced by tools/ci-asan.sh and tools/ci-fuzz.sh, which share one clang build: AddressSanitizer
# and UndefinedBehaviorSanitizer, with libFuzzer's coverage hooks so that the fuzz programs link
# against the same objects as the tests. -O1 keeps both the build and the runs quick.
# Expects $root (the repository) and $build (the build folder).

configure_asan_build() {
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld" \
    -DMORVANE_SANITIZE=address,undefined -DMORVANE_FUZZ=ON -DMORVANE_BENCHMARKS=OFF > /dev/null
}

# Errors stop the program (compiled in for UndefinedBehaviorSanitizer); leaks are checked at
# exit. Leaks of libraries outside our code are suppressed by library in tools/lsan.supp.
export ASAN_OPTIONS="detect_leaks=1 detect_stack_use_after_return=1 strict_string_checks=1 check_initialization_order=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp print_suppressions=0 ${LSAN_OPTIONS:-}"
