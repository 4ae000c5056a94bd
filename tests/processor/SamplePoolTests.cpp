// Scanning a folder tree into the sample pool.

#include "processor/FolderScanner.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
class SamplePool : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    juce::File touch (const juce::String& relativePath)
    {
        auto file = folder / relativePath;
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }

    static juce::StringArray sorted (juce::StringArray paths)
    {
        paths.sort (false);
        return paths;
    }

    juce::StringArray scan (const juce::File& root)
    {
        processor.sampleFolder = root;
        processor.scanSampleFolder();
        return sorted (processor.samplePool);
    }
};

TEST_F (SamplePool, FindsAudioFilesInEveryFolderIgnoringLetterCase)
{
    juce::StringArray expected;
    for (auto* path : { "kick.wav", "sub/snare.AIF", "sub/deeper/hat.flac", "KICK.WAV", "sub/Snare.Aif",
                        "a/b/c/d/tom.aiff", "perc/shaker.Mp3", ".wav" })
        expected.add (touch (path).getFullPathName());

    for (auto* path : { "loop.ogg", "notes.txt", "kick.wav.bak", "wav", "sub/readme", "fake.wav/inside.txt" })
        touch (path);
    expected.add (touch ("fake.wav/real.wav").getFullPathName());

    EXPECT_EQ (scan (folder.get()), sorted (expected));
    EXPECT_FALSE (processor.samplePool.contains ((folder / "fake.wav").getFullPathName())) << "a directory is never in the pool";
}

TEST_F (SamplePool, FollowsLinksButNeverLoops)
{
    auto outside = TestAudio::TempFolder();
    auto target = outside / "linked.wav";
    target.replaceWithText ("x");
    touch ("inner/own.wav");

    ASSERT_EQ (symlink (target.getFullPathName().toRawUTF8(), (folder / "alias.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink (outside.get().getFullPathName().toRawUTF8(), (folder / "elsewhere").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink (folder.get().getFullPathName().toRawUTF8(), (folder / "inner/back-to-top").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/nonexistent/dangling.wav", (folder / "dangling.wav").getFullPathName().toRawUTF8()), 0);

    auto pool = scan (folder.get());

    EXPECT_EQ (pool, sorted ({ (folder / "alias.wav").getFullPathName(), (folder / "elsewhere/linked.wav").getFullPathName(),
                               (folder / "inner/own.wav").getFullPathName() }));
}

TEST_F (SamplePool, AMissingOrEmptyFolderGivesAnEmptyPoolAndLeavesThePads)
{
    processor.loadSampleIntoPad (0, TestAudio::writeConstant (folder / "pad.wav", 10, 0.5f));

    for (auto root : { folder / "gone", juce::File(), folder / "pad.wav" })
    {
        processor.samplePool = { "stale" };
        EXPECT_TRUE (scan (root).isEmpty()) << root.getFullPathName();
    }

    EXPECT_EQ (processor.sampleNames[0], "pad");
    EXPECT_EQ (processor.padLengths[0], 10);
}

TEST_F (SamplePool, PoolPathsMatchTheFrameworksFullPathsSoTheyCompareAsText)
{
    auto file = touch ("x/y.wav");
    auto withSlash = juce::File (folder.get().getFullPathName() + "/");

    EXPECT_EQ (FolderScanner::findAudioFiles (withSlash), juce::StringArray (file.getFullPathName()));
}
}
