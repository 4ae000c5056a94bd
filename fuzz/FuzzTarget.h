#pragma once

#include <cstddef>
#include <cstdint>

/** What libFuzzer calls in a fuzz target: once at start, then once for every input. Returning
    -1 from LLVMFuzzerTestOneInput keeps the input out of the corpus. */
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
