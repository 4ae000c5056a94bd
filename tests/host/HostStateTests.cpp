// Host state through the VST3 wrapper: one instance's saved state restores another, which then
// plays the same samples for the same MIDI.

#include "VstHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
juce::File makeKitFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvik-host", "", false);
    juce::WavAudioFormat wav;

    for (int i = 0; i < 12; ++i)
    {
        auto file = folder.getChildFile ("hit" + juce::String (i) + ".wav");
        file.getParentDirectory().createDirectory();
        juce::AudioBuffer<float> audio (1, 2000);
        for (int f = 0; f < 2000; ++f)
            audio.setSample (0, f, std::sin ((float) f * 0.01f * (float) (i + 1)) * 0.5f);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, 2000);
    }

    return folder;
}

juce::MemoryBlock kitState (const juce::File& folder)
{
    juce::ValueTree state ("PELLOWICK", { { "sampleFolder", folder.getFullPathName() }, { "folderLoaded", true } });
    for (int i = 0; i < 12; ++i)
        state.appendChild (juce::ValueTree ("PAD", { { "locked", i % 3 == 0 },
                                                     { "samplePath", folder.getChildFile ("hit" + juce::String ((i * 5) % 12) + ".wav").getFullPathName() },
                                                     { "sampleName", "x" } }), nullptr);
    juce::MemoryOutputStream out;
    state.writeToStream (out);
    return out.getMemoryBlock();
}

TEST (HostState, OneInstancesStateRestoresAnotherThatSoundsTheSame)
{
    auto folder = makeKitFolder();
    auto first = VstHost::create();
    auto second = VstHost::create();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    auto state = kitState (folder);
    VstHost::setComponentState (*first, state);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    const std::vector<std::tuple<int, int, int>> notes { { 0, 60, 127 }, { 300, 61, 100 }, { 555, 62, 64 }, { 1000, 71, 127 },
                                                         { 1500, 66, 127 }, { 1500, 67, 30 } };
    auto a = VstHost::render (*first, 4096, 256, notes);
    auto b = VstHost::render (*second, 4096, 256, notes);

    EXPECT_GT (a.getMagnitude (0, 4096), 0.1f);
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 4096; ++j)
            ASSERT_EQ (a.getSample (c, j), b.getSample (c, j)) << c << ":" << j;

    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (again, saved);

    first.reset();
    second.reset();
    folder.deleteRecursively();
}

TEST (HostState, TwoInstancesKeepIndependentKits)
{
    auto folder = makeKitFolder();
    auto loaded = VstHost::create();
    auto fresh = VstHost::create();
    auto state = kitState (folder);
    VstHost::setComponentState (*loaded, state);

    auto silent = VstHost::render (*fresh, 1024, 256, { { 0, 60, 127 } });
    auto playing = VstHost::render (*loaded, 1024, 256, { { 0, 60, 127 } });

    EXPECT_EQ (silent.getMagnitude (0, 1024), 0.0f);
    EXPECT_GT (playing.getMagnitude (0, 1024), 0.1f);

    loaded.reset();
    fresh.reset();
    folder.deleteRecursively();
}
}
