// libFuzzer's entry points for the fuzz_state target (the input's check: StateInput.cpp).

#include "FuzzInputs.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzInputs::prepareState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return FuzzInputs::checkState (data, size);
}
