/*
 * Writes twelve role-sorted one-shot WAVs, each holding a constant level tied to its index, so
 * rendered audio tells which file played. It also moves the library, or files within it, keeping
 * folder in step.
 */
#include "SampleLibrary.h"

#include <stdexcept>

SampleLibrary::SampleLibrary (const juce::File& where) : folder (where)
{
    TestAudio::writeSampleFolder (folder, numFiles, [] (int k)
    {
        TestAudio::SampleFile sample;
        sample.path = relativePaths()[k];
        // Every frame of file k holds levelOf (k): file 0 holds 0.05 and file 11 holds 0.6.
        sample.audio = [k] (int, int) { return levelOf (k); };
        return sample;
    });
}

const juce::StringArray& SampleLibrary::relativePaths()
{
    static const juce::StringArray paths {
        "Kicks/Kick 01.wav", "Kicks/Kick 02.wav", "Snares/Snare 01.wav", "Snares/Snare 02.wav",
        "Hats/Closed/Hat 01.wav", "Hats/Open/Hat 02.wav", "Toms/Tom 01.wav", "Toms/Tom 02.wav",
        "Claps/Clap 01.wav", "Percussion/Shaker 01.wav", "Percussion/Conga 01.wav", "Cymbals/Crash 01.wav"
    };
    return paths;
}

int SampleLibrary::fileHeardIn (const juce::AudioBuffer<float>& audio)
{
    if (audio.getNumSamples() == 0)
        return -1;

    for (int k = 0; k < numFiles; ++k)
        if (audio.getSample (0, 0) == levelOf (k))
            return k;
    return -1;
}

void SampleLibrary::moveTo (const juce::File& newFolder)
{
    newFolder.getParentDirectory().createDirectory();
    if (! folder.moveFileTo (newFolder))
        throw std::runtime_error ("could not move the library to " + newFolder.getFullPathName().toStdString());
    // folder changes only after the move succeeds, so after a throw it still names the old place.
    folder = newFolder;
}

void SampleLibrary::rename (const juce::String& from, const juce::String& to) const
{
    const auto target = folder.getChildFile (to);
    target.getParentDirectory().createDirectory();
    if (! folder.getChildFile (from).moveFileTo (target))
        throw std::runtime_error ("could not rename " + from.toStdString());
}
