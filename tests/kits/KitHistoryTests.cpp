// The kit history as a model: what it keeps, stepping back and forward, truncation after a new
// change, the 64-kit limit, and putting a kit back on the pads exactly.

#include "kits/KitApplier.h"
#include "kits/KitHistory.h"
#include "support/EditorTestSupport.h"

namespace
{
    /** A kit told apart by its number: pad 0 holds "kit<n>.wav", pad 1 is locked for odd n. */
    KitSnapshot kitNumber (int n)
    {
        // Only pad 0's path and name and pad 1's lock depend on n, so two kits compare equal
        // exactly when their numbers match.
        KitSnapshot kit;
        kit.folderPath = "/samples";
        kit.paths[0] = "/samples/kit" + juce::String (n) + ".wav";
        kit.names[0] = "kit" + juce::String (n);
        kit.locks[1] = n % 2 == 1;
        return kit;
    }

    int numberOf (const KitSnapshot& kit)
    {
        // Recovers n from the text after "kit" in pad 0's name: "kit12" gives 12.
        return kit.names[0].fromFirstOccurrenceOf ("kit", false, false).getIntValue();
    }

    /** Changes from kit 0 to kit `count`, one kit at a time; returns the current kit. */
    KitSnapshot changeThrough (KitHistory& history, int count)
    {
        // Each call passes the kit before and after one change. The caller keeps the current kit
        // and hands it to stepBack and stepForward.
        for (int n = 1; n <= count; ++n)
            history.recordChange (kitNumber (n - 1), kitNumber (n));
        return kitNumber (count);
    }
}

TEST (KitHistory, StepsBackAndForwardAndANewChangeDropsTheForwardPart)
{
    KitHistory history;
    auto current = changeThrough (history, 3);
    EXPECT_FALSE (history.canStepForward());

    for (int expected : { 2, 1, 0 })
    {
        auto kit = history.stepBack (current);
        ASSERT_TRUE (kit.has_value());
        EXPECT_TRUE (*kit == kitNumber (expected)) << numberOf (*kit);
        current = *kit;
    }
    EXPECT_FALSE (history.stepBack (current).has_value()) << "nothing before the first kit";

    for (int expected : { 1, 2 })
    {
        auto kit = history.stepForward (current);
        ASSERT_TRUE (kit.has_value());
        EXPECT_EQ (numberOf (*kit), expected);
        current = *kit;
    }
    EXPECT_TRUE (history.canStepForward());

    // A new change from kit 2: kit 3 is gone from Forward, and Back leads to 2, 1, 0.
    EXPECT_TRUE (history.recordChange (current, kitNumber (7)));
    EXPECT_FALSE (history.canStepForward());
    EXPECT_EQ (history.numEarlier(), 3);
    current = kitNumber (7);
    for (int expected : { 2, 1, 0 })
    {
        auto kit = history.stepBack (current);
        ASSERT_TRUE (kit.has_value());
        EXPECT_EQ (numberOf (*kit), expected);
        current = *kit;
    }
}

TEST (KitHistory, KeepsTheLast64Kits)
{
    KitHistory history;
    auto current = changeThrough (history, 70);
    // After 70 changes, the earlier side is capped at maxKits.
    EXPECT_EQ (history.numEarlier(), KitHistory::maxKits);

    int steps = 0;
    while (auto kit = history.stepBack (current))
        current = *kit, ++steps;

    EXPECT_EQ (steps, 64);
    // 70 − 64 = 6: kits 0 to 5 were dropped, oldest first, so kit 6 is as far back as it goes.
    EXPECT_EQ (numberOf (current), 70 - 64) << "the oldest kits went first";
    // Each step back moved one kit to the later side, so all 64 can be stepped forward again.
    EXPECT_EQ (history.numLater(), 64);
}

TEST (KitHistory, KeepsOnlyRealChangesOfAKitWorthGoingBackTo)
{
    KitHistory history;
    EXPECT_FALSE (history.recordChange (kitNumber (1), kitNumber (1))) << "a change that changed nothing";
    EXPECT_FALSE (history.recordChange (KitSnapshot(), kitNumber (1))) << "pads without a sample";
    EXPECT_FALSE (history.canStepBack());

    // A change after stepping back that changes nothing keeps the way forward.
    history.recordChange (kitNumber (1), kitNumber (2));
    // Stepping back from kit 2 gives kit 1, with kit 2 now ahead.
    auto current = *history.stepBack (kitNumber (2));
    EXPECT_FALSE (history.recordChange (current, current));
    EXPECT_TRUE (history.canStepForward());
}

TEST (KitHistory, BelongsToTheInstance)
{
    PellowickAudioProcessor one, two;
    KitHistory::of (one).recordChange (kitNumber (1), kitNumber (2));

    // of returns the same history object each time for the same processor, and a separate one for
    // another processor.
    EXPECT_EQ (&KitHistory::of (one), &KitHistory::of (one));
    EXPECT_TRUE (KitHistory::of (one).canStepBack());
    EXPECT_FALSE (KitHistory::of (two).canStepBack());
}

// Putting a kit back: exact paths, names, locks and folder, no deal, vanished files silent.
class KitRestore : public ::testing::Test
{
protected:
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;

    juce::File drums() const { return temp / "Drums"; }
    juce::File hats() const { return temp / "Hats"; }

    void SetUp() override
    {
        // Fourteen files per folder, more than the twelve pads; the pool count checked later
        // relies on this number.
        for (int i = 0; i < 14; ++i)
            TestAudio::writeConstant (drums() / ("d" + juce::String (i) + ".wav"), 32, 0.1f);
        for (int i = 0; i < 14; ++i)
            TestAudio::writeConstant (hats() / ("h" + juce::String (i) + ".wav"), 32, 0.1f);
    }
};

TEST_F (KitRestore, PutsBackFolderFilesNamesAndLocksWithoutADeal)
{
    processor.loadSampleFolder (drums());
    processor.padLocked[3] = true;
    // The snapshot is taken with pad 3 locked. The folder and lock changes that follow give
    // restore something to undo.
    const auto drumKit = KitApplier::snapshot (processor);

    processor.padLocked[3] = false;
    processor.padLocked[5] = true;
    processor.loadSampleFolder (hats());
    ASSERT_NE (KitApplier::snapshot (processor), drumKit);

    KitApplier::restore (processor, drumKit);

    // The restored state snapshots equal to the saved kit: folder, paths, names and locks.
    EXPECT_TRUE (KitApplier::snapshot (processor) == drumKit);
    EXPECT_EQ (processor.sampleFolder, drums());
    EXPECT_EQ (processor.samplePool.size(), 14) << "the kit's own folder, scanned again";
    for (int i = 0; i < 12; ++i)
        EXPECT_GT (processor.padLengths[i], 0) << "pad " << i << " plays its file";
}

TEST_F (KitRestore, AVanishedFileLeavesItsPadSilentButNamedAndAnEmptyPadSilent)
{
    processor.loadSampleFolder (drums());
    auto kit = KitApplier::snapshot (processor);
    // Pad 4 points at a file that never existed and pad 6 is emptied, covering both silent cases.
    kit.paths[4] = (temp / "gone.wav").getFullPathName();
    kit.names[4] = "gone";
    kit.paths[6] = {};
    kit.names[6] = {};

    processor.loadSampleFolder (hats());
    KitApplier::restore (processor, kit);

    EXPECT_TRUE (KitApplier::snapshot (processor) == kit) << "the kit is kept whole, vanished file included";
    EXPECT_EQ (processor.padLengths[4], 0);
    EXPECT_EQ (processor.padLengths[6], 0);
    EXPECT_GT (processor.padLengths[5], 0);
    EXPECT_TRUE (processor.missingSamples.isMissing (4)) << "shown as missing, for Locate folder";
    // Only pad 4 counts; the empty pad 6 is silent but not missing.
    EXPECT_EQ (processor.missingSamples.count(), 1);

    KitApplier::restore (processor, KitApplier::snapshot (processor)); // nothing else changes
    // Loading a pool file straight into pad 4 must clear its missing mark.
    processor.loadSampleIntoPad (4, juce::File (processor.samplePool[0]));
    EXPECT_FALSE (processor.missingSamples.isMissing (4)) << "a pad that holds a sample again is not missing";
}

TEST_F (KitRestore, BringsBackTheKeepRolesModeTheKitHad)
{
    processor.loadSampleFolder (drums());
    // The two snapshots differ only in keepRoles, so each restore shows the mode comes from the
    // snapshot.
    const auto withoutRoles = KitApplier::snapshot (processor);
    processor.keepRoles = true;
    const auto withRoles = KitApplier::snapshot (processor);

    KitApplier::restore (processor, withoutRoles);
    EXPECT_FALSE (processor.keepRoles);
    KitApplier::restore (processor, withRoles);
    EXPECT_TRUE (processor.keepRoles);
}
