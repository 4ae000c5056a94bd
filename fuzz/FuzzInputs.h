#pragma once

#include <cstddef>
#include <cstdint>

/** What each fuzz target does with one input, callable from a fuzzer and from the test suite
    alike. prepare* runs once before the first input. check* returns 0 for an input it checked
    and -1 for one it passes over (libFuzzer then keeps it out of the corpus); a failed check
    goes to FuzzChecks' failure handler. */
namespace FuzzInputs
{
    /** Host state bytes given to setStateInformation. */
    void prepareState();
    int checkState (const uint8_t* data, size_t size);

    /** The text of a kit file, read and applied as the kit browser does. */
    void prepareKit();
    int checkKit (const uint8_t* data, size_t size);

    /** The bytes of an audio file loaded into a pad; the first byte picks the extension. */
    void prepareAudioFile();
    int checkAudioFile (const uint8_t* data, size_t size);
}
