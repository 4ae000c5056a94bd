# Options for every run in the AddressSanitizer build directory (build-asan): the test suite and
# the fuzz targets. Any report stops the process with a failure. Sourced, not run.

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
# Built with -fno-sanitize-recover, so undefined behaviour stops the process anyway.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
