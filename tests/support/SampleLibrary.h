#pragma once

#include "TestAudioFiles.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** A small sample library on disk, laid out as musicians keep theirs: twelve one-shots in
    folders by role (Kicks/Kick 01.wav, Snares/Snare 01.wav, Hats/Closed/Hat 01.wav and so on).
    Each file is a float WAV holding a level of its own, so the file a pad plays can be told
    from the pad's audio. */
class SampleLibrary
{
public:
    static constexpr int numFiles = 12;

    /** Writes the library into a folder. */
    explicit SampleLibrary (const juce::File& folder);

    /** The files' paths within the library, file k at index k. */
    static const juce::StringArray& relativePaths();

    /** The level file k holds. */
    static float levelOf (int k) { return 0.05f * (float) (k + 1); }

    /** The file k where the library is now. */
    juce::File file (int k) const { return folder.getChildFile (relativePaths()[k]); }

    /** Which file's level some audio holds at its first frame, or -1 for none (silence too). */
    static int fileHeardIn (const juce::AudioBuffer<float>& audio);

    /** Moves the whole library to a new place (parents are made as needed). */
    void moveTo (const juce::File& newFolder);

    /** Renames or moves something inside the library, parents made as needed. */
    void rename (const juce::String& from, const juce::String& to) const;

    juce::File folder;
};
