#!/usr/bin/env bash
# Installs what the build and the tests need (skipping what is there), builds every test and
# runs them all: the suite, then the cross-thread stress test under ThreadSanitizer, then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer with a short run of
# each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DAW_TEST_PACKAGES[@]}"
jobs="$(nproc)"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=ON
cmake --build build-tests --parallel "$jobs"
ctest --test-dir build-tests --output-on-failure --parallel "$jobs"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=thread
cmake --build build-tsan --parallel "$jobs" --target stress_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure

# One clang build directory for AddressSanitizer with UndefinedBehaviorSanitizer: every test of
# the suite (the DAW test excepted: Ardour cannot load an instrumented module), plus the fuzz
# targets (fuzz/), each replaying its kept inputs and then fuzzing for a short while.
# Longer fuzzing: scripts/run-fuzzers.sh.
ensure_packages "${SANITIZER_PACKAGES[@]}"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZER=address
cmake --build build-asan --parallel "$jobs"
source scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
