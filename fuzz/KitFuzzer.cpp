// libFuzzer's entry points for the fuzz_kit target (the input's check: KitInput.cpp).

#include "FuzzInputs.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzInputs::prepareKit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return FuzzInputs::checkKit (data, size);
}
