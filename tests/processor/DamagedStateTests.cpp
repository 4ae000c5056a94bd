// Damaged host state: a block that is refused changes nothing at all, and one that is taken
// restores a state that saves and restores again to the same bytes.

#include "processor/StateBlockCheck.h"
#include "support/ProcessorHarness.h"
#include "support/SanitizedBuild.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

namespace
{
class DamagedState : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
    juce::MemoryBlock saved;

    // A loaded folder of two short files, two pads playing them and a few locks: every part of
    // the state is there to be damaged, and a restore decodes at most two files.
    void SetUp() override
    {
        auto kit = TestAudio::writeSampleFolder (folder / "kit", 2);
        processor.sampleFolder = kit.folder;
        processor.folderLoaded = true;
        processor.scanSampleFolder();
        processor.loadSampleIntoPad (0, juce::File (kit.paths[0]));
        processor.loadSampleIntoPad (5, juce::File (kit.paths[1]));
        processor.padLocked[5] = processor.padLocked[11] = true;
        saved = TestState::save (processor);
    }

    /** Gives the processor a block. One the check refuses must leave the saved state exactly
        as it was; one it accepts must restore a state that a fresh instance restores again
        to the very same bytes. */
    ::testing::AssertionResult refusedWholeOrRestoredFaithfully (const void* data, size_t size)
    {
        auto before = TestState::save (processor);
        processor.setStateInformation (data, (int) size);
        auto after = TestState::save (processor);

        if (! StateBlockCheck::isReadable (data, size))
            return after == before ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << "a refused block changed the state";

        PellowickAudioProcessor again;
        TestState::restore (again, after);
        return TestState::save (again) == after ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure() << "the restored state does not save back the same";
    }
};

TEST_F (DamagedState, EveryStateThePluginWritesPasses)
{
    EXPECT_TRUE (StateBlockCheck::isReadable (saved.getData(), saved.getSize()));
    PellowickAudioProcessor fresh;
    auto empty = TestState::save (fresh);
    EXPECT_TRUE (StateBlockCheck::isReadable (empty.getData(), empty.getSize()));
}

TEST_F (DamagedState, EveryTruncationIsRefusedWholeOrRestoredFaithfully)
{
    for (size_t length = 0; length < saved.getSize(); ++length)
        ASSERT_TRUE (refusedWholeOrRestoredFaithfully (saved.getData(), length)) << "the first " << length << " bytes";
}

// Sanitizer builds, where each restore costs far more, damage every byte in two of its bits
// (each bit position on every fourth byte); the plain build flips every bit of every byte.
TEST_F (DamagedState, EveryFlippedBitIsRefusedWholeOrRestoredFaithfully)
{
    int accepted = 0;
    constexpr int bitStride = TestBuild::sanitized ? 4 : 1;

    for (size_t byte = 0; byte < saved.getSize(); ++byte)
    {
        for (int bit = (int) (byte % bitStride); bit < 8; bit += bitStride)
        {
            juce::MemoryBlock damaged (saved);
            static_cast<juce::uint8*> (damaged.getData())[byte] ^= (juce::uint8) (1 << bit);
            ASSERT_TRUE (refusedWholeOrRestoredFaithfully (damaged.getData(), damaged.getSize()))
                << "bit " << bit << " of byte " << byte << " flipped";
            accepted += StateBlockCheck::isReadable (damaged.getData(), damaged.getSize()) ? 1 : 0;
        }
    }

    EXPECT_GT (accepted, 0) << "flips inside names and values still read as a state";
}

TEST_F (DamagedState, RandomBlocksAreRefusedWholeOrRestoredFaithfully)
{
    juce::Random random (1234);

    for (int attempt = 0; attempt < 2000; ++attempt)
    {
        juce::MemoryBlock block ((size_t) random.nextInt (600));
        random.fillBitsRandomly (block.getData(), block.getSize());
        if (attempt % 2 == 0 && block.getSize() > 10)
            memcpy (block.getData(), "PELLOWICK", 10); // get past the first check now and then
        ASSERT_TRUE (refusedWholeOrRestoredFaithfully (block.getData(), block.getSize())) << "random block " << attempt;
    }
}

// Blocks built to make an unguarded reader allocate, loop or recurse without end. Each is
// refused whole, so the state stays exactly as it was.
juce::MemoryBlock hostileBlock (int kind)
{
    juce::MemoryOutputStream out;
    auto text = [&out] (const char* s) { out.write (s, strlen (s) + 1); };

    switch (kind)
    {
        case 0: // two billion children
            text ("PELLOWICK"); out.writeByte (0); out.writeByte (4); out.writeInt (0x7fffffff); break;
        case 1: // two billion properties
            text ("PELLOWICK"); out.writeByte (4); out.writeInt (0x7fffffff); break;
        case 2: // a string value claiming two gigabytes
            text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
            out.writeByte (4); out.writeInt (0x7ffffff0); out.writeByte (5); text ("x"); break;
        case 3: // nesting ten thousand deep
            for (int i = 0; i < 10000; ++i) { text ("PAD"); out.writeByte (0); out.writeByte (1); out.writeByte (1); }
            break;
        case 4: // an array value with a huge count
            text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
            out.writeByte (1); out.writeByte (6); out.writeByte (7); out.writeByte (4); out.writeInt (0x7fffffff); out.writeByte (0); break;
        case 5: // binary data
            text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
            out.writeByte (1); out.writeByte (3); out.writeByte (8); out.writeByte (1); out.writeByte (2); out.writeByte (0); break;
        case 6: // a negative count
            text ("PELLOWICK"); out.writeByte (0); out.writeByte ((char) 0x81); out.writeByte (5); break;
        case 7: // a string with no end
            out.write ("PELLOWICK", 9); break;
        default: // far larger than any real state
            text ("PELLOWICK"); out.writeByte (0); out.writeByte (0);
            for (int i = 0; i < 5 * 1024 * 1024; ++i) out.writeByte (0);
            break;
    }

    return out.getMemoryBlock();
}

TEST_F (DamagedState, HostileCountsAndNestingAreRefusedWhole)
{
    for (int kind = 0; kind <= 8; ++kind)
    {
        auto block = hostileBlock (kind);
        EXPECT_FALSE (StateBlockCheck::isReadable (block.getData(), block.getSize())) << "kind " << kind;
        processor.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (TestState::save (processor), saved) << "kind " << kind;
    }
}

TEST_F (DamagedState, WrongPropertyTypesReadAsMissingOrConvert)
{
    juce::ValueTree tree ("PELLOWICK", { { "sampleFolder", 42 }, { "folderLoaded", "yes please" } });
    for (int i = 0; i < 12; ++i)
        tree.appendChild (juce::ValueTree ("PAD", { { "locked", 3.5 }, { "samplePath", (juce::int64) 7 }, { "sampleName", true } }), nullptr);
    auto block = TestState::bytes (tree);

    ASSERT_TRUE (refusedWholeOrRestoredFaithfully (block.getData(), block.getSize()));

    EXPECT_FALSE (processor.folderLoaded) << "the folder \"42\" is not an absolute path";
    EXPECT_TRUE (processor.padLocked[0]);
    EXPECT_EQ (processor.padLengths[0], 0);
    EXPECT_EQ (processor.samplePaths[0], "7");
    EXPECT_EQ (renderBlocks (processor, 64, 64, { { 0, 60, 127 } }).getMagnitude (0, 64), 0.0f) << "pad 0 lost its audio";
}
}
