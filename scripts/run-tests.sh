#!/usr/bin/env bash
# Installs what the build and the tests need (skipping what is there), then builds and runs
# every check:
#   build-tests  the suite (gcc, Release): engine, files, state, window, kits, the built VST3 in
#                a VST3 host and in Ardour, and the kept fuzz inputs;
#   build-tsan   the cross-thread stress test under ThreadSanitizer (and the standalone app,
#                compiled once here since no test runs it);
#   build-asan   the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#                (clang), with each fuzz target replaying its kept inputs and fuzzing a while.
# Every build uses Ninja, so an earlier build directory made with another generator is made
# afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DAW_TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}"
jobs="$(nproc)"

configure() {
    local dir="$1"
    shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja "$@"
}

configure build-tests -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=ON
cmake --build build-tests --parallel "$jobs"
ctest --test-dir build-tests --output-on-failure --parallel "$jobs"

configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=thread
cmake --build build-tsan --parallel "$jobs" --target stress_tests Zorvik_Standalone
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure

# The DAW test stays out of this directory: Ardour cannot load an instrumented module.
# Longer fuzzing: scripts/run-fuzzers.sh.
CC=clang CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=address
cmake --build build-asan --parallel "$jobs"
source scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
