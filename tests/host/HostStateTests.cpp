// Host state through the VST3 wrapper: one instance's saved state restores another, which then
// plays the same samples for the same MIDI.

#include "VstHost.h"
#include "support/StateBuilder.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
// A fixture owning a temporary folder that kitState fills on each call.
class HostState : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder { "zorvik-host" };

    // Twelve different hits; pad i plays hit (5 i mod 12), every third pad locked.
    juce::MemoryBlock kitState() const
    {
        // Writes twelve 2000-frame sine files, where hit i's phase steps 0.01 × (i + 1) per frame,
        // so every file sounds different.
        auto hits = TestAudio::writeSampleFolder (folder.get(), 12, [] (int i) {
            return TestAudio::SampleFile { "hit" + juce::String (i) + ".wav", 1, 2000, 44100.0,
                                           [i] (int, int f) { return std::sin ((float) f * 0.01f * (float) (i + 1)) * 0.5f; }, 24 };
        });

        std::vector<TestState::Pad> pads;
        // Since 5 and 12 share no factor, each hit lands on exactly one pad: pad 1 plays hit 5,
        // pad 2 plays hit 10, pad 3 plays hit 3. Pads 0, 3, 6 and 9 are locked.
        for (int i = 0; i < 12; ++i)
            pads.push_back ({ i % 3 == 0, hits.paths[(i * 5) % 12], "x" });
        return TestState::bytes (TestState::tree (hits.folder.getFullPathName(), true, pads));
    }
};

TEST_F (HostState, OneInstancesStateRestoresAnotherThatSoundsTheSame)
{
    auto first = VstHost::create();
    auto second = VstHost::create();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    VstHost::setComponentState (*first, kitState());

    // The state travels through the host's save and restore, not setComponentState, so the
    // wrapper's own format is what gets tested.
    auto saved = TestState::save (*first);
    TestState::restore (*second, saved);

    // Each note is a sample offset, a note number and a velocity. The offsets fall mid-block at a
    // block size of 256, and two notes share offset 1500.
    const std::vector<std::tuple<int, int, int>> notes { { 0, 60, 127 }, { 300, 61, 100 }, { 555, 62, 64 }, { 1000, 71, 127 },
                                                         { 1500, 66, 127 }, { 1500, 67, 30 } };
    auto a = VstHost::render (*first, 4096, 256, notes);
    auto b = VstHost::render (*second, 4096, 256, notes);

    // This check stops two silent outputs from passing as identical.
    EXPECT_GT (a.getMagnitude (0, 4096), 0.1f);
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 4096; ++j)
            ASSERT_EQ (a.getSample (c, j), b.getSample (c, j)) << c << ":" << j;

    // Restoring and saving again must reproduce the same bytes.
    EXPECT_EQ (TestState::save (*second), saved);
}

TEST_F (HostState, TwoInstancesKeepIndependentKits)
{
    auto loaded = VstHost::create();
    auto fresh = VstHost::create();
    ASSERT_TRUE (loaded != nullptr && fresh != nullptr);
    VstHost::setComponentState (*loaded, kitState());

    // The fresh instance never received state, so it must stay silent even after the other one
    // loads a kit.
    auto silent = VstHost::render (*fresh, 1024, 256, { { 0, 60, 127 } });
    auto playing = VstHost::render (*loaded, 1024, 256, { { 0, 60, 127 } });

    EXPECT_EQ (silent.getMagnitude (0, 1024), 0.0f);
    EXPECT_GT (playing.getMagnitude (0, 1024), 0.1f);
}
}
