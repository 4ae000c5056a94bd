// Dealing by folder ("Keep Roles"): which files a pad may get, that every one of them can come
// up and evenly, and that with the mode off the whole-pool deal is what it always was. Each
// check holds for every draw; repeated deals make a missed outcome vanishingly unlikely.

#include "support/ProcessorHarness.h"
#include "support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>

namespace
{
juce::String folderOf (const juce::String& path)
{
    return path.upToLastOccurrenceOf ("/", false, false);
}

class KeepRoles : public ::testing::Test
{
protected:
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;

    juce::File library() const { return temp / "Library"; }
    juce::String path (const juce::String& relative) const { return (library() / relative).getFullPathName(); }

    /** Kicks 1 to 3, Snares 1 and 2, one open hat directly in Hats and two in Hats/Closed. */
    void writeSmallLibrary()
    {
        for (auto relative : { "Kicks/k1.wav", "Kicks/k2.wav", "Kicks/k3.wav", "Snares/s1.wav", "Snares/s2.wav",
                               "Hats/open.wav", "Hats/Closed/c1.wav", "Hats/Closed/c2.wav" })
            TestAudio::writeConstant (library() / relative, 8, 0.1f);
        TestAudio::writeConstant (temp / "Elsewhere" / "stray.wav", 8, 0.1f);

        processor.sampleFolder = library();
        processor.scanSampleFolder();
    }

    /** What pad 0 is dealt, over many deals, each from the same starting pads. */
    std::map<juce::String, int> dealsOfPad0 (const juce::String& startPath, int deals)
    {
        std::map<juce::String, int> counts;
        for (int deal = 0; deal < deals; ++deal)
        {
            processor.samplePaths[0] = startPath; // the rule reads only the path
            processor.randomizePad (0);
            ++counts[processor.samplePaths[0]];
        }
        return counts;
    }

    static std::set<juce::String> keysOf (const std::map<juce::String, int>& counts)
    {
        std::set<juce::String> keys;
        for (auto& [key, count] : counts)
            keys.insert (key);
        return keys;
    }

    std::set<juce::String> wholePoolExcept (std::initializer_list<const char*> taken) const
    {
        std::set<juce::String> paths;
        for (auto relative : taken)
            paths.insert (path (relative));
        return poolWithout (processor, paths);
    }
};

TEST_F (KeepRoles, APadDealsFromItsOwnFolderByTheWholePoolRules)
{
    writeSmallLibrary();
    ASSERT_EQ (processor.samplePool.size(), 8);

    struct Case
    {
        const char* name;
        bool keepRoles;
        juce::String pad0;                 // pad 0's sample before each deal
        std::vector<const char*> others;   // what pads 1, 2, ... hold
        std::set<juce::String> dealt;      // exactly what pad 0 may get
    };
    const Case cases[] = {
        { "folder with spare files: the other pads' files are excluded, its own is not", true,
          path ("Kicks/k1.wav"), { "Kicks/k2.wav", "Snares/s1.wav" }, { path ("Kicks/k1.wav"), path ("Kicks/k3.wav") } },
        { "folder fully taken: any file of that folder", true,
          path ("Snares/s1.wav"), { "Snares/s2.wav", "Snares/s1.wav" }, { path ("Snares/s1.wav"), path ("Snares/s2.wav") } },
        { "subfolders are not the folder", true,
          path ("Hats/open.wav"), {}, { path ("Hats/open.wav") } },
        { "pad with no sample: the whole pool", true,
          {}, { "Kicks/k2.wav" }, wholePoolExcept ({ "Kicks/k2.wav" }) },
        { "folder gone from the pool: the whole pool", true,
          (temp / "Elsewhere" / "stray.wav").getFullPathName(), { "Kicks/k2.wav" }, wholePoolExcept ({ "Kicks/k2.wav" }) },
        { "mode off: the whole pool", false,
          path ("Kicks/k1.wav"), { "Kicks/k2.wav", "Snares/s1.wav" }, wholePoolExcept ({ "Kicks/k2.wav", "Snares/s1.wav" }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.keepRoles = c.keepRoles;
        for (int k = 1; k < numPads; ++k)
            processor.samplePaths[(size_t) k] = (size_t) k <= c.others.size() ? path (c.others[(size_t) k - 1]) : juce::String();

        EXPECT_EQ (keysOf (dealsOfPad0 (c.pad0, 300)), c.dealt);
    }
}

TEST_F (KeepRoles, EveryCandidateInTheFolderIsEquallyLikely)
{
    writeSmallLibrary();
    processor.keepRoles = true;
    processor.samplePaths[1] = path ("Kicks/k3.wav");

    const auto counts = dealsOfPad0 (path ("Kicks/k1.wav"), 1000);

    ASSERT_EQ (counts.size(), 2u);
    for (auto& [file, count] : counts)
        EXPECT_TRUE (count > 400 && count < 600) << file << " dealt " << count << " times of 1000"; // 6.3 sigma
}

// A library sorted by role: 1,000 Randomize presses with the mode on never move an unlocked
// pad out of its folder (and do change pads); with it off, pads leave their folders as often
// as a deal from the whole pool does, and every file is dealt about equally often. Sanitizer
// builds, which check the same deals' memory, press 250 times, with the share's tolerance
// widened to the same number of standard deviations.
TEST_F (KeepRoles, AThousandDealsOnARoleLibrary)
{
    constexpr int filesPerFolder = 8, deals = TestBuild::sanitized ? 250 : 1000;
    const auto roles = TestAudio::roleFolders();
    processor.loadSampleFolder (TestAudio::writeRoleLibrary (library(), filesPerFolder));
    ASSERT_EQ (processor.samplePool.size(), roles.size() * filesPerFolder);
    processor.padLocked[3] = processor.padLocked[8] = true;

    for (bool keepRoles : { true, false })
    {
        SCOPED_TRACE (keepRoles ? "mode on" : "mode off");
        processor.keepRoles = keepRoles;
        std::map<juce::String, int> dealtFiles;
        int unlockedDeals = 0, stayedInFolder = 0, changed = 0;

        for (int deal = 0; deal < deals; ++deal)
        {
            const auto before = processor.samplePaths;
            processor.randomizeAllPads();

            for (size_t i = 0; i < (size_t) numPads; ++i)
            {
                if (processor.padLocked[i])
                {
                    ASSERT_EQ (processor.samplePaths[i], before[i]);
                    continue;
                }
                ++unlockedDeals;
                ++dealtFiles[processor.samplePaths[i]];
                changed += processor.samplePaths[i] != before[i] ? 1 : 0;
                const bool stayed = folderOf (processor.samplePaths[i]) == folderOf (before[i]);
                stayedInFolder += stayed ? 1 : 0;
                if (keepRoles)
                {
                    ASSERT_TRUE (stayed) << "pad " << i << " went from " << before[i] << " to " << processor.samplePaths[i];
                }
            }
        }

        // The locked pads' files are never dealt to another pad; every other file can be.
        juce::StringArray dealable (processor.samplePool);
        dealable.removeString (processor.samplePaths[3]);
        dealable.removeString (processor.samplePaths[8]);

        // Chi-square of the files dealt against an even spread over them.
        const double expected = (double) unlockedDeals / dealable.size();
        double chiSquare = 0.0;
        for (const auto& file : dealable)
            chiSquare += std::pow (dealtFiles[file] - expected, 2.0) / expected;

        const double stayedShare = (double) stayedInFolder / unlockedDeals;
        std::cout << (keepRoles ? "[mode on] " : "[mode off] ") << unlockedDeals << " pad deals: "
                  << 100.0 * stayedShare << " % stayed in their folder, " << 100.0 * changed / unlockedDeals
                  << " % changed file, chi-square over " << dealable.size() << " files " << chiSquare << "\n";

        EXPECT_GT (changed, unlockedDeals / 2);
        if (keepRoles)
        {
            // Every file of every folder that holds an unlocked pad comes up.
            std::set<juce::String> occupied;
            for (size_t i = 0; i < (size_t) numPads; ++i)
                if (! processor.padLocked[i])
                    occupied.insert (folderOf (processor.samplePaths[i]));
            for (const auto& file : dealable)
            {
                if (occupied.count (folderOf (file)) > 0)
                {
                    EXPECT_GT (dealtFiles[file], 0) << file;
                }
            }
        }
        else
        {
            EXPECT_EQ (dealtFiles.size(), (size_t) dealable.size()) << "every file comes up";
            // 45 degrees of freedom: 130 lies far past the 1e-9 tail.
            EXPECT_LT (chiSquare, 130.0);
            EXPECT_NEAR (stayedShare, 1.0 / roles.size(), 0.03 * std::sqrt (1000.0 / deals))
                << "a whole-pool deal keeps a pad's folder one time in six";
        }
    }
}

TEST_F (KeepRoles, APadInAFolderWithOtherPadsAndNoSpareFileStillGetsAFileOfThatFolder)
{
    writeSmallLibrary();
    processor.keepRoles = true;
    for (int i = 0; i < numPads; ++i)
        processor.loadSampleIntoPad (i, library() / "Snares/s1.wav");

    for (int deal = 0; deal < 50; ++deal)
    {
        processor.randomizeAllPads();
        for (auto& held : processor.samplePaths)
            ASSERT_EQ (folderOf (held), path ("Snares"));
    }
    EXPECT_EQ (std::set<juce::String> (processor.samplePaths.begin(), processor.samplePaths.end()).size(), 2u);
}
}
