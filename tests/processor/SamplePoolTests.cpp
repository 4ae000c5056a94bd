// Scanning a folder tree into the sample pool.

#include "processor/FolderScanner.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each test gets its own temporary folder and a fresh processor, so pools and pads never carry
// over from one test to the next.
class SamplePool : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    // Creates a one-byte text file at the path, making any missing parent folders first. The files
    // hold no audio, yet the audio names among them are expected in the pool, so the scan judges
    // by name and file type and never decodes anything.
    juce::File touch (const juce::String& relativePath)
    {
        auto file = folder / relativePath;
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }

    static juce::StringArray sorted (juce::StringArray paths)
    {
        // The sort is case-sensitive, so "KICK.WAV" and "kick.wav" stay distinct entries; sorting
        // both sides makes the comparison independent of the order in which the walk finds files.
        paths.sort (false);
        return paths;
    }

    juce::StringArray scan (const juce::File& root)
    {
        // The folder must be set before the scan, because scanSampleFolder reads it.
        processor.sampleFolder = root;
        processor.scanSampleFolder();
        return sorted (processor.samplePool);
    }
};

TEST_F (SamplePool, FindsAudioFilesInEveryFolderIgnoringLetterCase)
{
    juce::StringArray expected;
    // Audio extensions in any letter case, found at every depth from the root down to four folders
    // deep.
    for (auto* path : { "kick.wav", "sub/snare.AIF", "sub/deeper/hat.flac", "KICK.WAV", "sub/Snare.Aif",
                        "a/b/c/d/tom.aiff", "perc/shaker.Mp3" })
        expected.add (touch (path).getFullPathName());

    // Hidden files and folders, AppleDouble twins and zip archives' "__MACOSX" folders hold metadata.
    for (auto* path : { "loop.ogg", "notes.txt", "kick.wav.bak", "wav", "sub/readme", "fake.wav/inside.txt", ".wav",
                        "._kick.wav", "sub/.hidden.wav", ".hidden/kick.wav", "__MACOSX/kick.wav", "__MACOSX/sub/._snare.aif" })
        touch (path);
    // A folder named like audio is walked like any other folder, so the real file inside it is
    // found.
    expected.add (touch ("fake.wav/real.wav").getFullPathName());
    // The pipe matches by name alone, so leaving it out shows the scan checks what kind of file it
    // is.
    ASSERT_EQ (mkfifo ((folder / "sub/pipe.wav").getFullPathName().toRawUTF8(), 0600), 0) << "a FIFO is never in the pool";

    // The pool should hold only the expected files: no other extensions, no names that merely end
    // in "wav", and nothing hidden, "._"-prefixed or under "__MACOSX".
    EXPECT_EQ (scan (folder.get()), sorted (expected));
    EXPECT_FALSE (processor.samplePool.contains ((folder / "fake.wav").getFullPathName())) << "a directory is never in the pool";
}

TEST_F (SamplePool, FollowsLinksButNeverLoops)
{
    auto outside = TestAudio::TempFolder();
    auto target = outside / "linked.wav";
    target.replaceWithText ("x");
    touch ("inner/own.wav");
    touch ("deep/kit/snare.wav");

    // A link to a file outside the tree is listed under the link's own path.
    ASSERT_EQ (symlink (target.getFullPathName().toRawUTF8(), (folder / "alias.wav").getFullPathName().toRawUTF8()), 0);
    // A link to a folder outside the tree is walked, so its file appears as
    // "elsewhere/linked.wav".
    ASSERT_EQ (symlink (outside.get().getFullPathName().toRawUTF8(), (folder / "elsewhere").getFullPathName().toRawUTF8()), 0);
    // This link leads back to the root, forming a cycle the walk must stop at.
    ASSERT_EQ (symlink (folder.get().getFullPathName().toRawUTF8(), (folder / "inner/back-to-top").getFullPathName().toRawUTF8()), 0);
    // A link whose target does not exist adds no entry.
    ASSERT_EQ (symlink ("/nonexistent/dangling.wav", (folder / "dangling.wav").getFullPathName().toRawUTF8()), 0);
    // This link reaches a folder the walk also reaches directly, so without de-duplication
    // "snare.wav" would be listed twice.
    ASSERT_EQ (symlink ((folder / "deep/kit").getFullPathName().toRawUTF8(), (folder / "inner/shortcut").getFullPathName().toRawUTF8()), 0);

    auto pool = scan (folder.get());

    EXPECT_EQ (pool, sorted ({ (folder / "alias.wav").getFullPathName(), (folder / "elsewhere/linked.wav").getFullPathName(),
                               (folder / "inner/own.wav").getFullPathName(), (folder / "deep/kit/snare.wav").getFullPathName() }))
        << "a link to a folder inside the tree adds nothing: its files are listed once, by their own path";
}

TEST_F (SamplePool, WalksEachRealFolderOnceHoweverManyLinksLeadThere)
{
    // Each folder links twice to the next: 2^16 paths lead to the deepest one, without a cycle.
    constexpr int depth = 16;
    juce::StringArray realFiles;

    // Builds level0 to level16, each holding one hit.wav; every level except the last has two
    // links, "left" and "right", to the next level.
    for (int level = 0; level <= depth; ++level)
    {
        realFiles.add (touch ("level" + juce::String (level) + "/hit.wav").getFullPathName());

        if (level < depth)
        {
            for (auto* link : { "/left", "/right" })
                ASSERT_EQ (symlink ((folder / ("level" + juce::String (level + 1))).getFullPathName().toRawUTF8(),
                                    (folder / ("level" + juce::String (level) + link)).getFullPathName().toRawUTF8()), 0);
        }
    }

    // A walk that followed every link without remembering the real folders it had visited would
    // reach level16 65536 times.
    auto pool = scan (folder / "level0");

    // One entry for each of the 17 levels.
    ASSERT_EQ (pool.size(), depth + 1) << "one entry for each real file";
    juce::StringArray reached;
    for (auto& path : pool)
    {
        char real[PATH_MAX];
        // Pool entries may name a file through a link, for example "level0/left/hit.wav", so each
        // one is resolved to its real path before comparing.
        ASSERT_NE (realpath (path.toRawUTF8(), real), nullptr) << path;
        reached.add (juce::String::fromUTF8 (real));
    }
    EXPECT_EQ (sorted (reached), sorted (realFiles));
}

TEST_F (SamplePool, AMissingOrEmptyFolderGivesAnEmptyPoolAndLeavesThePads)
{
    // Loads pad 0 first, so the test can check that a failed scan leaves loaded pads alone.
    processor.loadSampleIntoPad (0, TestAudio::writeConstant (folder / "pad.wav", 10, 0.5f));

    // Three roots that cannot be scanned: a missing folder, an empty File, and a regular file.
    for (auto root : { folder / "gone", juce::File(), folder / "pad.wav" })
    {
        // Seeding a stale entry shows that a failed scan empties the pool instead of keeping what
        // it held.
        processor.samplePool = { "stale" };
        EXPECT_TRUE (scan (root).isEmpty()) << root.getFullPathName();
    }

    EXPECT_EQ (processor.sampleNames[0], "pad");
    EXPECT_EQ (processor.padLengths[0], 10);
}

TEST_F (SamplePool, PoolPathsMatchTheFrameworksFullPathsSoTheyCompareAsText)
{
    auto file = touch ("x/y.wav");
    // The same root, written with a trailing slash.
    auto withSlash = juce::File (folder.get().getFullPathName() + "/");

    // The result must match getFullPathName exactly, with no doubled slash, so pool entries
    // compare as plain text with paths built elsewhere.
    EXPECT_EQ (FolderScanner::findAudioFiles (withSlash), juce::StringArray (file.getFullPathName()));
}
}
