// Dealing: candidates, the whole-pool fallback, locks and failed picks. Randomness never makes
// these flaky: each asserts what holds for every draw, and repeats deals to see every outcome
// the rule allows. A failing test prints the seed its deals came from (support/DealSeed.h).

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr int manyDeals = 200; // a missed outcome of probability 1/3 per deal: (2/3)^200

// Each test gets its own temporary folder and processor, so pools written by one test never reach
// another; makePool always writes under folder/"pool", the folder the tests then load or scan.
class Dealing : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    // Writes count one-channel, 8-frame files named prefix plus index (s0.wav, s1.wav, ...), each
    // a constant 0.01 × (i + 1), so no two files hold the same audio; returns their full paths in
    // writing order. A second call with another prefix adds to the same folder rather than
    // replacing it.
    juce::StringArray makePool (int count, const juce::String& prefix = "s")
    {
        return TestAudio::writeSampleFolder (folder / "pool", count, [prefix] (int i) {
            return TestAudio::SampleFile { prefix + juce::String (i) + ".wav", 1, 8, 44100.0,
                                           [i] (int, int) { return 0.01f * (float) (i + 1); } };
        }).paths;
    }

    // Collapses the twelve pad paths into a set, so its size is the number of different files on
    // the pads; a size of numPads means no pad repeats another.
    std::set<juce::String> distinctPadPaths() const
    {
        return { processor.samplePaths.begin(), processor.samplePaths.end() };
    }
};

TEST_F (Dealing, APoolOfOneFileGoesToEveryPad)
{
    auto pool = makePool (1);
    processor.loadSampleFolder (folder / "pool");

    // With one file, no pad can get a file no other pad holds, so every pad falls back to the
    // whole pool and gets that one file.
    for (auto& path : processor.samplePaths)
        EXPECT_EQ (path, pool[0]);
    EXPECT_TRUE (processor.folderLoaded);
}

TEST_F (Dealing, APoolOfThreeFillsThreePadsThenRepeatsAtRandom)
{
    auto pool = makePool (3);
    std::set<juce::String> seenOnLaterPads;

    for (int deal = 0; deal < manyDeals; ++deal)
    {
        // A new processor for each deal, so every pass checks a first deal onto empty pads rather
        // than a redeal.
        PellowickAudioProcessor fresh;
        fresh.loadSampleFolder (folder / "pool");

        // Three files cover pads 0 to 2 without repeats; from pad 3 on every file is already held,
        // so those pads draw from the whole pool.
        std::set<juce::String> firstThree (fresh.samplePaths.begin(), fresh.samplePaths.begin() + 3);
        ASSERT_EQ (firstThree.size(), 3u) << "pads 0 to 2 get three different files";

        for (int i = 3; i < numPads; ++i)
        {
            ASSERT_TRUE (pool.contains (fresh.samplePaths[(size_t) i]));
            seenOnLaterPads.insert (fresh.samplePaths[(size_t) i]);
        }
    }

    EXPECT_EQ (seenOnLaterPads.size(), 3u) << "every file can be the duplicate";
}

TEST_F (Dealing, AtLeastTwelveFilesGiveTwelveDifferentOnesAndEveryFileCanBeDealt)
{
    auto pool = makePool (20);
    std::set<juce::String> everDealt;
    processor.loadSampleFolder (folder / "pool");

    // Twenty files always leave a free file for each pad, so each deal must give twelve different
    // ones, and over 100 deals all twenty should turn up somewhere.
    for (int deal = 0; deal < 100; ++deal)
    {
        processor.randomizeAllPads();
        ASSERT_EQ (distinctPadPaths().size(), (size_t) numPads);
        everDealt.insert (processor.samplePaths.begin(), processor.samplePaths.end());
    }

    EXPECT_EQ (everDealt.size(), 20u);
}

TEST_F (Dealing, ExactlyTwelveFilesRedealtGiveEveryPadItsOwnFileAgain)
{
    makePool (12);
    processor.loadSampleFolder (folder / "pool");
    auto before = processor.samplePaths;
    ASSERT_EQ (distinctPadPaths().size(), (size_t) numPads);

    processor.randomizeAllPads();

    // With exactly twelve files and twelve pads, a file held by another pad is no candidate, so
    // each pad's only candidate is the file it already plays.
    EXPECT_EQ (processor.samplePaths, before);
}

TEST_F (Dealing, LockedPadsKeepTheirFilesAndKeepThemFromOthers)
{
    auto pool = makePool (12);
    processor.loadSampleFolder (folder / "pool");
    // Overwrites the scanned pool so pool[i] is the file loaded on pad i below.
    processor.samplePool = pool; // a known order
    for (int i = 0; i < 11; ++i)
    {
        processor.loadSampleIntoPad (i, juce::File (pool[i]));
        processor.padLocked[(size_t) i] = true;
    }
    // Pad 11 stays unlocked but holds pool[0], which locked pad 0 also plays; pool[11] is the one
    // file no pad holds, so every redeal must give it to pad 11.
    processor.loadSampleIntoPad (11, juce::File (pool[0]));

    for (int deal = 0; deal < 20; ++deal)
    {
        processor.randomizeAllPads();

        for (int i = 0; i < 11; ++i)
            ASSERT_EQ (processor.samplePaths[(size_t) i], pool[i]);
        ASSERT_EQ (processor.samplePaths[11], pool[11]) << "the only file no other pad holds";
    }
}

TEST_F (Dealing, TwelveLockedPadsChangeNothingButTheFolderLoadStillRescans)
{
    makePool (5);
    processor.loadSampleFolder (folder / "pool");
    processor.padLocked.fill (true);
    auto before = processor.samplePaths;

    processor.randomizeAllPads();
    EXPECT_EQ (processor.samplePaths, before);

    // Three more files make 5 + 3 = 8 in the folder; the reload rescans the pool to 8 while
    // all-locked pads keep their files.
    makePool (3, "extra");
    processor.loadSampleFolder (folder / "pool");
    EXPECT_EQ (processor.samplePool.size(), 8);
    EXPECT_EQ (processor.samplePaths, before);
}

TEST_F (Dealing, AFolderWithNoAudioIsStillLoadedAndChangesNoPad)
{
    auto pool = makePool (2);
    processor.loadSampleFolder (folder / "pool");
    auto before = processor.samplePaths;
    (folder / "empty").createDirectory();

    for (auto target : { folder / "empty", folder / "missing" })
    {
        // Cleared first so the check below shows this load set it, both for an empty folder and
        // for one that does not exist.
        processor.folderLoaded = false;
        processor.loadSampleFolder (target);

        EXPECT_TRUE (processor.folderLoaded);
        EXPECT_TRUE (processor.samplePool.isEmpty());
        EXPECT_EQ (processor.samplePaths, before);
        EXPECT_EQ (processor.sampleFolder, target);
    }
}

TEST_F (Dealing, DealingOnePadIgnoresItsLock)
{
    auto pool = makePool (1);
    processor.padLocked[6] = true;
    // Scans without loadSampleFolder, so pad 6 starts with no file and only randomizePad can give
    // it one.
    processor.sampleFolder = folder / "pool";
    processor.scanSampleFolder();

    processor.randomizePad (6);

    EXPECT_EQ (processor.samplePaths[6], pool[0]);
}

TEST_F (Dealing, PathsDifferingOnlyInLetterCaseAreDifferentFiles)
{
    auto lower = TestAudio::writeConstant (folder / "pool" / "kick.wav", 8, 0.1f);
    auto upper = TestAudio::writeConstant (folder / "pool" / "Kick.wav", 8, 0.2f);
    processor.sampleFolder = folder / "pool";
    processor.scanSampleFolder();
    // Pad 1 holds kick.wav, so pad 0's only free candidate is Kick.wav; if paths were compared
    // ignoring case, both would count as held.
    processor.loadSampleIntoPad (1, lower);

    for (int deal = 0; deal < 50; ++deal)
    {
        processor.randomizePad (0);
        ASSERT_EQ (processor.samplePaths[0], upper.getFullPathName());
    }
}

TEST_F (Dealing, APickThatFailsToLoadIsDrawnAgainAndLeavesThePool)
{
    auto good = TestAudio::writeConstant (folder / "pool" / "good.wav", 8, 0.1f);
    // Eight bytes of text under a .wav name, which the decoder cannot load.
    auto bad = TestAudio::writeBytes (folder / "pool" / "bad.wav", "garbage!", 8);

    for (int deal = 0; deal < 20; ++deal)
    {
        PellowickAudioProcessor fresh;
        fresh.loadSampleFolder (folder / "pool");

        for (int i = 0; i < numPads; ++i)
            ASSERT_EQ (fresh.samplePaths[(size_t) i], good.getFullPathName()) << "pad " << i << ": the refused pick cost no deal";

        EXPECT_FALSE (fresh.samplePool.contains (bad.getFullPathName())) << "drawn once, then out of the pool";
        // The pool of two lost bad.wav once and the passed-over list counts it once: 1 + 1 = 2.
        EXPECT_EQ (fresh.samplePool.size() + fresh.takePassedOver().count(), 2);
    }

    PellowickAudioProcessor rescanned;
    rescanned.loadSampleFolder (folder / "pool");
    // The scan after a folder load puts bad.wav back into the pool.
    rescanned.scanSampleFolder();
    EXPECT_TRUE (rescanned.samplePool.contains (bad.getFullPathName())) << "back once the folder is loaded again";
}

TEST_F (Dealing, APoolHeldAlmostWhollyByOtherPadsStillDealsEachFreeFile)
{
    // Thousands of entries name the file pad 1 plays; two do not. Draws land on the two only
    // rarely, so the deal must still find them, and both.
    auto pool = makePool (3);
    processor.loadSampleIntoPad (1, juce::File (pool[0]));
    processor.samplePool.clear();
    for (int i = 0; i < 5000; ++i)
        processor.samplePool.add (pool[0]);
    // The pool now holds 4,998 copies of the held pool[0] and one entry each for pool[1] and
    // pool[2].
    processor.samplePool.set (1234, pool[1]);
    processor.samplePool.set (4321, pool[2]);
    std::set<juce::String> dealt;

    for (int deal = 0; deal < 100; ++deal)
    {
        processor.randomizePad (0);
        ASSERT_NE (processor.samplePaths[0], pool[0]);
        dealt.insert (processor.samplePaths[0]);
    }

    EXPECT_EQ (dealt.size(), 2u);
}

TEST_F (Dealing, AnEmptyPoolDrawsNothingAndChangesNothing)
{
    // No folder was loaded, so the pool is empty and pad 2's file is the only state the two deals
    // below could change.
    processor.loadSampleIntoPad (2, TestAudio::writeConstant (folder / "held.wav", 8, 0.1f));
    auto before = processor.samplePaths;

    processor.randomizeAllPads();
    processor.randomizePad (2);

    EXPECT_EQ (processor.samplePaths, before);
}
}
