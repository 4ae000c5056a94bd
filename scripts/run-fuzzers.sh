#!/usr/bin/env bash
# Runs the fuzz targets for longer than the test command does, each from its seeds and from what
# earlier runs in this build directory found:
#   bash scripts/run-fuzzers.sh [SECONDS_EACH] [state|kit|audio ...]     (default: 600 s, all three)
# Builds the AddressSanitizer build directory (build-asan) as needed. A crash, hang or unbounded
# allocation stops its target and is written to build-asan/fuzz/findings-<target>/: mend the code,
# then keep the input in fuzz/regressions/<target>/, where the test command replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds="${1:-600}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state kit audio)

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}"
[ -f build-asan/CMakeCache.txt ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" build-asan/CMakeCache.txt && rm -rf build-asan
# Configured as the test command configures it (the suite on), so both share the directory.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_BUILD_TESTS=ON -DZORVIK_SANITIZER=address
cmake --build build-asan --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
    echo "== fuzz_$target, $seconds s"
    fuzz/run-fuzzer.sh "build-asan/fuzz/fuzz_$target" "$target" "$seconds" "build-asan/fuzz/corpus-$target" || status=1
done
exit $status
