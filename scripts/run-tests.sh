#!/usr/bin/env bash
# Installs what the build and the tests need (skipping what is there), builds every test and
# runs them all: the suite, then the cross-thread stress test under ThreadSanitizer.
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
