// Damaged host state: whatever bytes arrive, the plug-in keeps working, and a block that is
// refused changes nothing at all.

#include "processor/StateBlockCheck.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
class DamagedState : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
    juce::MemoryBlock saved;

    void SetUp() override
    {
        for (int i = 0; i < 12; ++i)
            TestAudio::writeConstant (folder / ("hit" + juce::String (i) + ".wav"), 64, 0.1f);
        processor.loadSampleFolder (folder.get());
        processor.getStateInformation (saved);
    }

    juce::MemoryBlock current()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Still plays, and a fresh save still reads back.
    void expectWorking()
    {
        auto out = renderBlocks (processor, 64, 64, { { 0, 60, 127 } });
        for (int j = 0; j < 64; ++j)
            ASSERT_TRUE (std::isfinite (out.getSample (0, j)));
        EXPECT_TRUE (StateBlockCheck::isReadable (current().getData(), current().getSize()));
    }
};

TEST_F (DamagedState, EveryStateThePluginWritesPasses)
{
    EXPECT_TRUE (StateBlockCheck::isReadable (saved.getData(), saved.getSize()));
    PellowickAudioProcessor fresh;
    juce::MemoryBlock empty;
    fresh.getStateInformation (empty);
    EXPECT_TRUE (StateBlockCheck::isReadable (empty.getData(), empty.getSize()));
}

TEST_F (DamagedState, EveryTruncationIsHarmless)
{
    for (size_t length = 0; length < saved.getSize(); ++length)
        processor.setStateInformation (saved.getData(), (int) length);

    expectWorking();
}

TEST_F (DamagedState, EveryFlippedBitIsHarmless)
{
    for (size_t byte = 0; byte < saved.getSize(); ++byte)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            juce::MemoryBlock damaged (saved);
            static_cast<juce::uint8*> (damaged.getData())[byte] ^= (juce::uint8) (1 << bit);
            processor.setStateInformation (damaged.getData(), (int) damaged.getSize());
        }
    }

    expectWorking();
}

TEST_F (DamagedState, RandomBlocksAreHarmless)
{
    juce::Random random (1234);

    for (int attempt = 0; attempt < 2000; ++attempt)
    {
        juce::MemoryBlock block ((size_t) random.nextInt (600));
        random.fillBitsRandomly (block.getData(), block.getSize());
        if (attempt % 2 == 0 && block.getSize() > 10)
            memcpy (block.getData(), "PELLOWICK", 10); // get past the first check now and then
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    expectWorking();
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
        EXPECT_EQ (current(), saved) << "kind " << kind;
    }

    expectWorking();
}

TEST_F (DamagedState, WrongPropertyTypesReadAsMissingOrConvert)
{
    juce::ValueTree tree ("PELLOWICK", { { "sampleFolder", 42 }, { "folderLoaded", "yes please" } });
    for (int i = 0; i < 12; ++i)
        tree.appendChild (juce::ValueTree ("PAD", { { "locked", 3.5 }, { "samplePath", (juce::int64) 7 }, { "sampleName", true } }), nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);

    processor.setStateInformation (out.getData(), (int) out.getDataSize());

    EXPECT_FALSE (processor.folderLoaded) << "the folder \"42\" is not an absolute path";
    EXPECT_TRUE (processor.padLocked[0]);
    EXPECT_EQ (processor.padLengths[0], 0);
    expectWorking();
}
}
