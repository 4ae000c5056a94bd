// libFuzzer's entry points for the fuzz_audio target (the input's check: AudioFileInput.cpp).

#include "FuzzInputs.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzInputs::prepareAudioFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return FuzzInputs::checkAudioFile (data, size);
}
