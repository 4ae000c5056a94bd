#!/usr/bin/env bash
# Builds and runs the benchmarks (Release). Extra arguments go to Google Benchmark,
# for example --benchmark_filter=Scan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# lame writes the MP3 files the hostile-file benchmark loads.
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libsamplerate0-dev lame

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=OFF -DZORVIK_BUILD_BENCH=ON
cmake --build build-bench --parallel "$(nproc)" --target zorvik_bench zorvik_memory_bench
build-bench/bench/zorvik_bench --benchmark_min_time=0.5 "$@"
build-bench/bench/zorvik_memory_bench "$@"
