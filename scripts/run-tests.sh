#!/usr/bin/env bash
# Installs what the build and the tests need (skipping what is there), then builds and runs
# every check:
#   build-tests  the suite (gcc, Release): engine, files, state, window, kits, the built VST3
#                and LV2 in the framework's hosts and in Ardour, the Debian package, the
#                standalone app on JACK, and the kept fuzz inputs;
#   build-tsan   the cross-thread stress tests under ThreadSanitizer;
#   build-asan   the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#                (clang), with each fuzz target replaying its kept inputs and fuzzing a while.
# Each test run goes on while the next directory builds, so the cores it leaves idle (the DAW
# test waits on Ardour, the stress test runs on one core) go to the build; its output follows
# once it is done. Every directory builds with Ninja: one made earlier with another generator
# is made afresh. Exits non-zero if anything failed, after running everything else.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DAW_TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}"
jobs="$(nproc)"
failed=()

configure() {
    local dir="$1"
    shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja "$@"
}

# run_tests_in_background NAME DIR [CTEST ARGS...]: starts ctest on DIR, its output kept in
# DIR/ctest-output.log; finish_tests NAME waits for it and shows that output.
declare -A test_runs
trap 'for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done' EXIT
run_tests_in_background() {
    local name="$1" dir="$2"
    shift 2
    echo "== $name: tests running while the next build goes on (output follows when done)"
    ctest --test-dir "$dir" --output-on-failure "$@" > "$dir/ctest-output.log" 2>&1 &
    test_runs[$name]="$! $dir"
}
finish_tests() {
    local name="$1" pid dir status=0
    read -r pid dir <<< "${test_runs[$name]}"
    wait "$pid" || status=$?
    echo "== $name: tests"
    cat "$dir/ctest-output.log"
    [ "$status" -eq 0 ] || failed+=("$name")
}

configure build-tests -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=ON
cmake --build build-tests --parallel "$jobs"
run_tests_in_background suite build-tests --parallel "$jobs"

configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=thread
cmake --build build-tsan --parallel "$jobs" --target stress_tests
finish_tests suite
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_tests_in_background ThreadSanitizer build-tsan

# The DAW test stays out of this directory: Ardour cannot load an instrumented module.
# Longer fuzzing: scripts/run-fuzzers.sh.
CC=clang CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=address
cmake --build build-asan --parallel "$jobs"
finish_tests ThreadSanitizer

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: tests"
source scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || failed+=("AddressSanitizer")

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
