#!/usr/bin/env bash
# Installs what the build and the tests need (skipping what is there), then builds and runs
# every check, in this order:
#   build-tests  gcc, Release. Builds the shared code, the VST3 and LV2 modules as they ship
#                (-O3, hardened) and every test program; the standalone app and the demo kit
#                build when the tests that need them start.
#                Runs the suite: engine, files, state, window, kits, roles, the built VST3 and
#                LV2 in the framework's hosts and in Ardour, the LV2 tools, the Debian package,
#                the standalone app's command line and the app on JACK, the kept fuzz inputs.
#   build-asan   clang, AddressSanitizer and UndefinedBehaviorSanitizer (the framework's window,
#                device and player modules and the test host's plug-in hosting at -O0, the rest
#                at -O1). Builds the shared code, the VST3 and LV2 modules, the test programs
#                and the fuzz targets; runs the suite again, except what needs an uninstrumented
#                host (Ardour, JACK, the package, the standalone app) and the rate-change walk
#                of a pad at the full limit (its cost grows with the limit; the same walk with a
#                short pad runs; two tests of many repetitions repeat fewer times), with each
#                fuzz target replaying its kept inputs and fuzzing 20 s from a fixed seed.
#   build-tsan   clang, ThreadSanitizer (-O1; the framework's window, drawing and device modules,
#                which the stress tests never run, at -O0). Builds the shared code and the stress
#                test program only; runs the cross-thread stress tests. With clang it builds in
#                four fifths of the CPU gcc takes, and the stress tests run in half the time.
# In the test build directories the shared code and each test program compile their files a
# few to a compiler run (the shipped plug-in's own build compiles them one by one).
# Only what the first build needs installs before it; the test tools, clang and Ardour install
# while it builds. Each test run goes on while the next directory builds, so the cores it leaves
# idle (the DAW test waits on Ardour, window tests wait on their displays) go to the build; its
# output follows once it is done. Every directory builds with Ninja: one made earlier with
# another generator or another compiler is made afresh. Exits non-zero if anything failed,
# after running everything else.
#
# A skipped test fails the command too, named in the summary: a test skips only when something
# it needs is missing (a tool, a display, Ardour), and a run that skipped proved less than it
# claims. To skip on purpose, say so: ZORVIK_ALLOW_SKIPPED_TESTS=1 bash scripts/run-tests.sh
# (the skipped tests are still listed).
#
# Whatever the command started (test runs in the background, with the virtual displays, JACK
# servers and Ardour sessions they start) is ended when it stops, also when a build fails; an
# install still going on is waited for.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# What the first build directory needs installs first; what the tests run, clang for the
# sanitizer directories and Ardour for the DAW test install while it builds.
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}"
jobs="$(nproc)"
failed=()
skipped=()

# install_in_background PACKAGES...: ensure_packages in a process of its own, its output kept
# in a file; finish_install waits for it, shows that output and fails if it failed.
install_log="$(mktemp)"
install_pid=""
install_in_background() {
    # sudo asks for a password here, in front, if it needs one.
    if [ "$(id -u)" -ne 0 ] && [ -n "$(missing_packages "$@")" ]; then
        sudo -v
    fi
    ensure_packages "$@" > "$install_log" 2>&1 < /dev/null &
    install_pid=$!
}
finish_install() {
    local status=0
    [ -n "$install_pid" ] || return 0
    wait "$install_pid" || status=$?
    install_pid=""
    cat "$install_log"
    return "$status"
}

# configure DIR [CMAKE ARGS...], with the compiler from CC and CXX as cmake takes it. A directory
# made earlier with another generator or another compiler is made afresh.
configure() {
    local dir="$1" compiler
    shift
    compiler="$(command -v "${CXX:-c++}")" || true # cmake says so if it is missing
    if [ -f "$dir/CMakeCache.txt" ] && { ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt" \
        || [ "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")" != "$compiler" ]; }; then
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja "$@"
}

# run_tests_in_background NAME DIR [CTEST ARGS...]: starts ctest on DIR in a process group of
# its own, its output kept in DIR/ctest-output.log; finish_tests NAME waits for it and shows
# that output. On exit, every group still running is ended whole.
declare -A test_runs
end_test_runs() {
    local run pid
    for run in "${test_runs[@]}"; do
        pid="${run%% *}"
        kill -TERM -- "-$pid" 2> /dev/null || true
    done
}
# An install still running when the command stops is waited for, never cut short.
end_started_work() {
    end_test_runs
    [ -z "$install_pid" ] || wait "$install_pid" || true
    rm -f "$install_log"
}
trap end_started_work EXIT
run_tests_in_background() {
    local name="$1" dir="$2"
    shift 2
    echo "== $name: tests running while the next build goes on (output follows when done)"
    setsid --wait ctest --test-dir "$dir" --output-on-failure "$@" > "$dir/ctest-output.log" 2>&1 < /dev/null &
    test_runs[$name]="$! $dir"
}
# note_skipped NAME LOG: the tests ctest reports as skipped in LOG, named in the summary.
note_skipped() {
    local name="$1" log="$2" test
    while read -r test; do
        skipped+=("$name: $test")
    done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
}
finish_tests() {
    local name="$1" pid dir status=0
    read -r pid dir <<< "${test_runs[$name]}"
    wait "$pid" || status=$?
    unset "test_runs[$name]"
    echo "== $name: tests"
    cat "$dir/ctest-output.log"
    [ "$status" -eq 0 ] || failed+=("$name")
    note_skipped "$name" "$dir/ctest-output.log"
}

install_in_background "${TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}" "${DAW_TEST_PACKAGES[@]}"

configure build-tests -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=ON
cmake --build build-tests --parallel "$jobs"
finish_install
run_tests_in_background suite build-tests --parallel "$jobs"

# The DAW test stays out of this directory: Ardour cannot load an instrumented module.
# Longer fuzzing: scripts/run-fuzzers.sh.
CC=clang CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_BUILD_TESTS=ON -DZORVIK_SANITIZER=address
cmake --build build-asan --parallel "$jobs"
finish_tests suite
source scripts/sanitizer-env.sh
run_tests_in_background AddressSanitizer build-asan --parallel "$jobs"

CC=clang CXX=clang++ configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_BUILD_TESTS=ON -DZORVIK_SANITIZER=thread
cmake --build build-tsan --parallel "$jobs" --target stress_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_tests_in_background ThreadSanitizer build-tsan
finish_tests AddressSanitizer
finish_tests ThreadSanitizer

if [ ${#skipped[@]} -gt 0 ]; then
    echo "SKIPPED (${#skipped[@]}):"
    printf '  %s\n' "${skipped[@]}"
    if [ "${ZORVIK_ALLOW_SKIPPED_TESTS:-0}" = 1 ]; then
        echo "(allowed: ZORVIK_ALLOW_SKIPPED_TESTS=1)"
    else
        failed+=("skipped tests")
        echo "A skipped test proves nothing: install what it names, or set ZORVIK_ALLOW_SKIPPED_TESTS=1 to skip on purpose."
    fi
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
