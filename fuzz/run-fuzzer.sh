#!/usr/bin/env bash
# Runs one fuzz target with the project's limits and sanitizer options:
#   run-fuzzer.sh BINARY TARGET SECONDS WORK_FOLDER
# From the seeds in fuzz/corpus/TARGET, for SECONDS; new inputs go to WORK_FOLDER and a crash,
# hang or unbounded allocation to WORK_FOLDER/../findings-TARGET/. SECONDS 0 instead runs every
# input of fuzz/regressions/TARGET and fuzz/corpus/TARGET once.
set -euo pipefail

binary="$1" target="$2" seconds="$3" work="$4"
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
source "$fuzz_dir/../scripts/sanitizer-env.sh"

# An input slower than the timeout is a hang. The largest pad the decoder allows is 1 GiB in one
# allocation, so the single-allocation limit sits just above that.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1200)

findings="$(dirname "$work")/findings-$target"
mkdir -p "$work" "$findings"

if [ "$seconds" -eq 0 ]; then
    exec "$binary" "${limits[@]}" -runs=0 -artifact_prefix="$findings/" \
        "$fuzz_dir/regressions/$target" "$fuzz_dir/corpus/$target"
fi

exec "$binary" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$fuzz_dir/corpus/$target"
