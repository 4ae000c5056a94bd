#!/usr/bin/env bash
# Runs one fuzz target with the project's limits and sanitizer options:
#   run-fuzzer.sh BINARY TARGET SECONDS WORK_FOLDER [--seed N --input-timeout SECONDS]
# SECONDS 0 runs every input of fuzz/regressions/TARGET and fuzz/corpus/TARGET once.
# Otherwise it fuzzes for SECONDS:
#   - open-ended (scripts/run-fuzzers.sh): from the seeds in fuzz/corpus/TARGET and what earlier
#     runs kept in WORK_FOLDER, where new inputs go, with a random seed;
#   - with --seed (the test suite): from the seeds alone, in a fresh corpus folder that is
#     deleted afterwards, with that seed (printed), so that a run does not depend on earlier
#     ones and a finding can be replayed.
# A crash, hang or unbounded allocation goes to WORK_FOLDER/../findings-TARGET/.
set -euo pipefail

binary="$1" target="$2" seconds="$3" work="$4"
shift 4
seed="" input_timeout=10
while [ $# -gt 0 ]; do
    case "$1" in
        --seed) seed="$2"; shift 2 ;;
        --input-timeout) input_timeout="$2"; shift 2 ;;
        *) echo "run-fuzzer.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
source "$fuzz_dir/../scripts/sanitizer-env.sh"

# An input slower than the timeout is a hang. The largest pad the decoder allows is 1 GiB in one
# allocation, so the single-allocation limit sits just above that.
limits=(-timeout="$input_timeout" -rss_limit_mb=2048 -malloc_limit_mb=1200)

findings="$(dirname "$work")/findings-$target"
mkdir -p "$findings"

if [ "$seconds" -eq 0 ]; then
    exec "$binary" "${limits[@]}" -runs=0 -artifact_prefix="$findings/" \
        "$fuzz_dir/regressions/$target" "$fuzz_dir/corpus/$target"
fi

if [ -z "$seed" ]; then
    mkdir -p "$work"
    exec "$binary" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$fuzz_dir/corpus/$target"
fi

fresh="$(mktemp -d "${TMPDIR:-/tmp}/zorvik-fuzz-$target.XXXXXX")"
trap 'rm -rf "$fresh"' EXIT
echo "fuzz_$target: seed $seed, $seconds s, per-input timeout $input_timeout s, from fuzz/corpus/$target only"
echo "replay: $binary ${limits[*]} -seed=$seed -max_total_time=$seconds <empty folder> $fuzz_dir/corpus/$target"
"$binary" "${limits[@]}" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$fresh" "$fuzz_dir/corpus/$target"
