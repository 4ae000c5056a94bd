// The voice engine: note mapping, gains, timing within the block, pad ends, the clipper.
// Expected values are computed here from the rules, never read back from the engine.

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Pad i holds a constant (i + 1) / 64, so the pad that sounded shows in the output level.
float padLevel (int pad) { return (float) (pad + 1) / 64.0f; }

// Each test gets a fresh instance, so its processor starts with no samples loaded and its files go
// into a folder of their own.
class VoiceEngine : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    // Loads every pad with a mono file of constant level. The default of 1000 frames outlasts the
    // 64- and 128-sample renders the tests make, so no pad runs out mid-test.
    void loadConstantPads (int frames = 1000)
    {
        auto pads = TestAudio::writeSampleFolder (folder / "constant", numPads, [frames] (int i) {
            // One channel at 44100 Hz. The note tests expect this single channel on both outputs.
            return TestAudio::SampleFile { "pad" + juce::String (i) + ".wav", 1, frames, 44100.0, [i] (int, int) { return padLevel (i); } };
        });

        for (int i = 0; i < numPads; ++i)
            processor.loadSampleIntoPad (i, juce::File (pads.paths[i]));
    }

    // A pad whose frame f holds (f + 1) / 1024 on the left and minus that on the right.
    void loadRampPad (int pad, int frames)
    {
        // Frame 0 already holds 1/1024 rather than zero, so a pad that has just started is told
        // apart from silence at its very first sample.
        auto file = TestAudio::write (folder / ("ramp" + juce::String (pad) + ".wav"), 2, frames, 44100.0,
                                      [] (int c, int f) { return (c == 0 ? 1.0f : -1.0f) * (float) (f + 1) / 1024.0f; });
        processor.loadSampleIntoPad (pad, file);
    }

    static float rampFrame (int frame) { return (float) (frame + 1) / 1024.0f; }

    // Copies the atomic counters into plain ints, so two snapshots can be compared whole with ==.
    std::array<int, numPads> counters() const
    {
        std::array<int, numPads> result {};
        for (int i = 0; i < numPads; ++i)
            result[(size_t) i] = processor.hitCounters[(size_t) i].load();
        return result;
    }
};

struct NoteCase { int note; int velocity; int pad; };
// Lets googletest print a failing case as a sentence instead of raw bytes.
void PrintTo (const NoteCase& c, std::ostream* out) { *out << "note " << c.note << " at velocity " << c.velocity << " plays pad " << c.pad; }

// Every case on channel 1, 10 (drums, by convention) and 16: the channel never matters.
class NoteMapping : public VoiceEngine, public ::testing::WithParamInterface<std::tuple<NoteCase, int>> {};

TEST_P (NoteMapping, NoteNumberModuloTwelvePicksThePadAndVelocitySetsTheGainOnEveryChannel)
{
    auto [noteCase, channel] = GetParam();
    auto [note, velocity, pad] = noteCase;
    loadConstantPads();

    auto out = renderBlocks (processor, 64, 64, { { 0, note, velocity, false, channel } });

    // For note 64 at velocity 64 this is clipped(64/127 * 5/64), about clipped(0.0394). The
    // expectation goes through clipped() too, so the comparison can stay exact.
    auto expected = clipped ((float) velocity / 127.0f * padLevel (pad));
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 64; ++j)
            ASSERT_EQ (out.getSample (c, j), expected) << "channel " << c << " sample " << j;

    auto hits = counters();
    for (int i = 0; i < numPads; ++i)
        EXPECT_EQ (hits[(size_t) i], i == pad ? 1 : 0) << "pad " << i;

    // The stored gain is velocity / 127 itself, not the level that is heard.
    EXPECT_EQ (processor.padGains[(size_t) pad].load(), (float) velocity / 127.0f);
}

// Seven cases on three channels make 21 instances. They reach both ends of the note range: 127 %
// 12 = 7, 0 % 12 = 0 and 59 % 12 = 11.
INSTANTIATE_TEST_SUITE_P (Notes, NoteMapping, ::testing::Combine (::testing::Values (
    NoteCase { 60, 127, 0 }, NoteCase { 61, 127, 1 }, NoteCase { 11, 127, 11 }, NoteCase { 127, 127, 7 },
    NoteCase { 0, 127, 0 }, NoteCase { 64, 64, 4 }, NoteCase { 59, 1, 11 }), ::testing::Values (1, 10, 16)));

TEST_F (VoiceEngine, VelocityZeroAndNoteOffChangeNothing)
{
    loadRampPad (0, 1000);
    // This first block plays frames 0 to 63, so the next block must carry on from frame 64.
    renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
    auto hitsBefore = counters();

    // Velocity zero comes at 5 and at 12 (note 48 is also pad 0, since 48 % 12 = 0), and the event
    // at 9 has its fourth field set. None of them may restart, stop or count a hit on the playing
    // pad.
    auto out = renderBlocks (processor, 64, 64, { { 5, 60, 0 }, { 9, 60, 100, true }, { 12, 48, 0 } });

    EXPECT_EQ (counters(), hitsBefore);
    for (int j = 0; j < 64; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (rampFrame (64 + j))) << "the pad keeps playing at sample " << j;
}

TEST_F (VoiceEngine, OtherMessagesAreIgnored)
{
    loadConstantPads();
    juce::AudioBuffer<float> block (2, 32);
    juce::MidiBuffer midi;
    // Controller, pitch wheel, all-notes-off and SysEx: none is a note-on, so no pad counts a hit
    // and the block stays silent.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 100), 1);
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 2);
    const juce::uint8 sysex[] = { 0x01, 0x02, 0x03 };
    midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, 3), 3);

    processor.processBlock (block, midi);

    EXPECT_EQ (counters(), (std::array<int, numPads> {}));
    EXPECT_EQ (block.getMagnitude (0, 32), 0.0f);
    EXPECT_EQ (midi.getNumEvents(), 4) << "the MIDI buffer is left as it was";
}

TEST_F (VoiceEngine, IsExactlySilentWhenIdleAndDiscardsInput)
{
    loadConstantPads();
    juce::AudioBuffer<float> block (2, 128);

    // The input is filled with nonzero values, so a processor that passed it through or added to
    // it would fail the exact-zero check.
    for (int j = 0; j < 128; ++j)
        block.setSample (0, j, 0.5f), block.setSample (1, j, -0.5f);

    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 128; ++j)
            ASSERT_EQ (block.getSample (c, j), 0.0f);
}

TEST_F (VoiceEngine, ANoteSoundsFromItsOwnSampleInTheBlock)
{
    loadRampPad (2, 1000);

    // Note 62 is pad 2 (62 % 12 = 2). Starting at 50 means output sample j plays frame j - 50, so
    // sample 50 plays frame 0.
    auto out = renderBlocks (processor, 128, 64, { { 50, 62, 127 } });

    for (int j = 0; j < 50; ++j)
        ASSERT_EQ (out.getSample (0, j), 0.0f) << "nothing before the note, sample " << j;

    for (int j = 50; j < 128; ++j)
    {
        ASSERT_EQ (out.getSample (0, j), clipped (rampFrame (j - 50))) << "sample " << j;
        ASSERT_EQ (out.getSample (1, j), clipped (-rampFrame (j - 50))) << "sample " << j;
    }
}

TEST_F (VoiceEngine, EachTriggerOfAPadInOneBlockTakesEffectAtItsPosition)
{
    loadRampPad (3, 1000);

    // Both notes hit pad 3. The second one, at 10, restarts the pad from frame 0 at gain 20/127
    // rather than adding to the first.
    auto out = renderBlocks (processor, 64, 64, { { 0, 63, 100 }, { 10, 63, 20 } });

    for (int j = 0; j < 10; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (100.0f / 127.0f * rampFrame (j))) << "sample " << j;
    for (int j = 10; j < 64; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (20.0f / 127.0f * rampFrame (j - 10))) << "sample " << j;

    EXPECT_EQ (processor.hitCounters[3].load(), 2);
    EXPECT_EQ (processor.padGains[3].load(), 20.0f / 127.0f);
}

TEST_F (VoiceEngine, APadRunningOutMidBlockStopsThere)
{
    loadRampPad (0, 100);

    // This renders two 64-sample blocks. The 100-frame pad plays frames 64 to 99 in the second
    // block and is silent from sample 100 on.
    auto out = renderBlocks (processor, 128, 64, { { 0, 60, 127 } });

    for (int j = 0; j < 100; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (rampFrame (j)));
    for (int j = 100; j < 128; ++j)
        ASSERT_EQ (out.getSample (0, j), 0.0f);

    // -1 marks a pad that has stopped.
    EXPECT_EQ (processor.playPositions[0].load(), -1);
}

TEST_F (VoiceEngine, APadEndingOnTheBlockEdgeIsLeftIdleAtItsLength)
{
    loadRampPad (0, 64);

    // The 64-frame pad ends exactly on the block's last sample. Its position is left at its
    // length, 64, rather than -1, yet the next block must still be silent.
    renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
    EXPECT_EQ (processor.playPositions[0].load(), 64);

    auto next = renderBlocks (processor, 64, 64);
    EXPECT_EQ (next.getMagnitude (0, 64), 0.0f);
}

TEST_F (VoiceEngine, PadsAreSummedBeforeTheClipper)
{
    // Levels whose sum stays on the clipper's slope, so a dropped or doubled pad shows.
    for (auto [pad, value] : { std::pair { 0, 0.5f }, std::pair { 1, 1.25f } })
        processor.loadSampleIntoPad (pad, TestAudio::writeConstant (folder / ("level" + juce::String (pad) + ".wav"), 64, value));

    // Both notes at velocity 127 have gain 1, so the mix going into the clipper is 0.5 + 1.25 =
    // 1.75.
    auto both = renderBlocks (processor, 64, 64, { { 0, 60, 127 }, { 0, 61, 127 } });

    EXPECT_EQ (both.getSample (0, 3), clipped (0.5f + 1.25f));
    EXPECT_EQ (both.getSample (1, 3), clipped (0.5f + 1.25f));
    EXPECT_LT (both.getSample (0, 3), 0.85f) << "well inside the clipper's range";
    EXPECT_GT (both.getSample (0, 3) - clipped (1.25f), 0.1f) << "pad 0 adds audibly to pad 1";
}

TEST_F (VoiceEngine, TheClipperSaturatesLoudMixes)
{
    for (auto [pad, value] : { std::pair { 0, 10.0f }, std::pair { 1, 100.0f } })
        processor.loadSampleIntoPad (pad, TestAudio::writeConstant (folder / ("loud" + juce::String (pad) + ".wav"), 64, value));

    auto loud = renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
    EXPECT_EQ (loud.getSample (0, 0), clipped (10.0f));
    // Besides matching clipped(), the value is held to a fixed number, which also checks the
    // helper's own curve.
    EXPECT_NEAR (loud.getSample (0, 0), 0.9999983f, 1e-7f);

    auto louder = renderBlocks (processor, 64, 64, { { 0, 61, 127 } });
    // At a level of 100 the output reaches exactly 1.0.
    EXPECT_EQ (louder.getSample (1, 5), 1.0f);
}

TEST_F (VoiceEngine, AMonoOutputGetsTheAverageOfBothChannels)
{
    auto file = TestAudio::write (folder / "stereo.wav", 2, 200, 44100.0, TestAudio::ramp);
    processor.loadSampleIntoPad (5, file);

    // The last argument asks for one output channel.
    auto out = renderBlocks (processor, 64, 64, { { 0, 65, 127 } }, 1);

    for (int j = 0; j < 64; ++j)
        ASSERT_FLOAT_EQ (out.getSample (0, j), clipped (0.5f * (TestAudio::ramp (0, j) + TestAudio::ramp (1, j))));
}

TEST_F (VoiceEngine, AMonoOutputStaysFiniteForSamplesNearTheFloatLimit)
{
    // Each pad's channels sum past the float range; opposite pads would then meet as +inf and -inf.
    for (auto [pad, value] : { std::pair { 0, 3.0e38f }, std::pair { 1, -3.0e38f } })
        processor.loadSampleIntoPad (pad, TestAudio::write (folder / ("loud" + juce::String (pad) + ".wav"), 2, 100, 44100.0,
                                                            [v = value] (int, int) { return v; }));

    // Both pads at gain 1 on one output should give +3e38 and -3e38, which cancel to 0. Had either
    // pad's two channels been added before halving, 6e38 would overflow to infinity, and infinity
    // minus infinity is NaN.
    auto out = renderBlocks (processor, 64, 64, { { 0, 60, 127 }, { 0, 61, 127 } }, 1);

    for (int j = 0; j < 64; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (0.0f)) << j;
}

TEST_F (VoiceEngine, ABufferWithNoChannelsOrNoSamplesStillTakesItsNotes)
{
    loadRampPad (0, 1000);

    // With zero output channels the note is still counted, and the pad still moves through the 64
    // samples.
    renderBlocks (processor, 64, 64, { { 0, 60, 127 } }, 0);
    EXPECT_EQ (processor.hitCounters[0].load(), 1);
    EXPECT_EQ (processor.playPositions[0].load(), 64) << "the pad advanced without an output";

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
    // In a block of zero samples the note at 0 has nowhere to sound, so its first frame must
    // appear at the start of the next block.
    processor.processBlock (empty, midi);

    auto out = renderBlocks (processor, 8, 8);
    EXPECT_EQ (out.getSample (0, 0), clipped (rampFrame (0))) << "a note in an empty block starts the next block";
    EXPECT_EQ (processor.hitCounters[0].load(), 2);
}

TEST_F (VoiceEngine, ANoteLateInABlockCarriesOverIntoTheNext)
{
    loadRampPad (0, 1000);

    // The note at 60 falls in the first 64-sample block. It plays frames 0 to 3 there and frames 4
    // onward in the second block, so sample j always holds frame j - 60.
    auto out = renderBlocks (processor, 128, 64, { { 60, 60, 127 } });

    for (int j = 60; j < 128; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (rampFrame (j - 60)));
}

TEST_F (VoiceEngine, BlockSizeDoesNotChangeTheAudio)
{
    loadConstantPads (700);
    // Pad 1's constant sample is replaced by a 3000-frame ramp, so a wrong frame offset changes
    // the values.
    loadRampPad (1, 3000);
    // Times sit on and beside block edges (4095 and 4096 for 4096-sample blocks), and pads are hit
    // again while playing, so any slip in splitting the timeline shows.
    const std::vector<TimedNote> notes { { 0, 60, 127 }, { 3, 61, 90 }, { 777, 61, 30 }, { 778, 66, 127 },
                                         { 4095, 67, 50 }, { 4096, 61, 127 }, { 6000, 71, 127 }, { 6001, 60, 64 } };

    // The reference renders all 9000 samples in one block. Each processor loads the same files
    // fresh, so no playback state carries between runs.
    PellowickAudioProcessor reference;
    for (int i = 0; i < numPads; ++i)
        reference.loadSampleIntoPad (i, juce::File (processor.samplePaths[(size_t) i]));
    auto expected = renderBlocks (reference, 9000, 9000, notes);

    for (auto blockSize : { 1, 7, 64, 511, 4096 })
    {
        PellowickAudioProcessor chunked;
        for (int i = 0; i < numPads; ++i)
            chunked.loadSampleIntoPad (i, juce::File (processor.samplePaths[(size_t) i]));

        auto out = renderBlocks (chunked, 9000, blockSize, notes);

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < 9000; ++j)
                ASSERT_EQ (out.getSample (c, j), expected.getSample (c, j)) << "block size " << blockSize << " sample " << j;
    }
}

TEST_F (VoiceEngine, AWindowTriggerPlaysFromTheNextBlockAtItsGain)
{
    loadRampPad (4, 1000);

    // The hit is counted at once, but the sound starts at frame 0 of the next block, at the given
    // gain.
    processor.triggerPad (4, 0.5f);
    EXPECT_EQ (processor.hitCounters[4].load(), 1);

    auto out = renderBlocks (processor, 64, 64);
    for (int j = 0; j < 64; ++j)
        ASSERT_EQ (out.getSample (0, j), clipped (0.5f * rampFrame (j)));

    // A second trigger restarts the sound rather than layering it.
    processor.triggerPad (4, 1.0f);
    out = renderBlocks (processor, 64, 64);
    // Layering would give 0.5 * rampFrame(64) plus rampFrame(0); a restart gives rampFrame(0)
    // alone.
    EXPECT_EQ (out.getSample (0, 0), clipped (rampFrame (0)));
    EXPECT_EQ (processor.hitCounters[4].load(), 2);
}

TEST_F (VoiceEngine, APadWithNoAudioCountsTheHitAndStaysSilent)
{
    // Nothing has been loaded in this test, so pad 0 has no audio.
    auto out = renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
    EXPECT_EQ (processor.hitCounters[0].load(), 1);
    EXPECT_EQ (out.getMagnitude (0, 64), 0.0f);
}

TEST_F (VoiceEngine, LoadingIntoAPlayingPadStopsItAndNeverReusesTheOldPosition)
{
    loadRampPad (0, 1000);
    renderBlocks (processor, 64, 64, { { 0, 60, 127 } });

    // A shorter sample is loaded while pad 0 sits at frame 64. The next block must be silent and
    // the position must not stay at 64.
    loadRampPad (0, 500);
    EXPECT_EQ (renderBlocks (processor, 64, 64).getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (processor.playPositions[0].load(), -1) << "stopped by the block that took the new sample up";

    auto out = renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
    // A new note plays the new sample from frame 0.
    EXPECT_EQ (out.getSample (0, 0), clipped (rampFrame (0)));
}
}
