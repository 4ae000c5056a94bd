/*
 * Writes a fixed kit straight into the processor's members: a library folder, twelve paths with
 * names taken from the file names, and locks on pads 1, 4 and 11.
 */
#include "FixedKit.h"

void FixedKit::putInto (PellowickAudioProcessor& processor)
{
    const juce::String library ("/home/musician/Samples/Drum Library");
    const char* const files[] = { "Kicks/Kick Deep.wav", "Snares/Snare Tight.wav", "Hats/Closed/Hat 1.wav",
                                  "Hats/Open/Hat Open.aiff", "Kicks/Kick Short.flac", "", "Percussion/Conga.mp3",
                                  "Snares/Caisse claire \xc3\xa9t\xc3\xa9.wav", "Cymbals/Ride.wav", "Cymbals/Crash.wav",
                                  "Percussion/Shaker.wav", "Claps/Clap.wav" };

    processor.sampleFolder = juce::File (library);
    processor.folderLoaded = true;
    // The table holds twelve entries and is read up to numPads.
    for (size_t i = 0; i < (size_t) PellowickAudioProcessor::numPads; ++i)
    {
        // Reading the entry as UTF-8 keeps the entry with bytes past ASCII intact.
        const auto relative = juce::String::fromUTF8 (files[i]);
        // The empty entry at index 5 leaves both path and name empty, instead of pointing at the
        // folder itself.
        processor.samplePaths[i] = relative.isEmpty() ? juce::String() : library + "/" + relative;
        processor.sampleNames[i] = relative.isEmpty() ? juce::String() : juce::File (processor.samplePaths[i]).getFileNameWithoutExtension();
        processor.padLocked[i] = i == 1 || i == 4 || i == 11;
    }
}
