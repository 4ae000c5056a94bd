// The host state: its exact bytes, a save and restore round trip, and the restore rules.

#include "support/FixedKit.h"
#include "support/Fixtures.h"
#include "support/ProcessorHarness.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

namespace
{
using TestState::save;
using TestState::restore;
using TestState::bytes;

// Each test gets a temporary folder and a fresh processor.
class State : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    juce::File kit() const { return folder / "kit"; }

    // Fourteen distinct samples in a kit folder, dealt, with a few pads locked.
    void loadKit()
    {
        // Writes fourteen stereo files, split between "even" and "odd" subfolders. Each has its
        // own length and ramp offset, so no two pads sound alike; for example, i = 3 gives
        // "odd/hit3.wav" with 303 frames and an offset of 39.
        TestAudio::writeSampleFolder (kit(), 14, [] (int i) {
            return TestAudio::SampleFile { (i % 2 == 0 ? "even/hit" : "odd/hit") + juce::String (i) + ".wav", 2, 300 + i, 44100.0,
                                           [i] (int c, int f) { return TestAudio::ramp (c, f + 13 * i); } };
        });

        // With fourteen files and twelve pads, every pad is filled from a larger pool.
        processor.loadSampleFolder (kit());
        // Locks pads 2 and 7, so round trips also check the locks.
        processor.padLocked[2] = processor.padLocked[7] = true;
    }

    static juce::ValueTree padTree (bool locked, const juce::String& path, const juce::String& name)
    {
        return TestState::padTree ({ locked, path, name });
    }

    static juce::ValueTree stateTree (const juce::String& folderPath, bool loaded, int numChildren = 0)
    {
        // Builds a tree holding numChildren pads, each with default values.
        return TestState::tree (folderPath, loaded, std::vector<TestState::Pad> ((size_t) numChildren));
    }
};

// Stream form of one property holding a string or a bool, as the framework writes it.
void appendString (juce::MemoryOutputStream& out, const char* text) { out.write (text, strlen (text) + 1); }
// Writes a one-byte length count, then the size, then the value. The size counts one byte before
// the text plus the terminating zero, so the empty string gives a size of 2.
void appendStringValue (juce::MemoryOutputStream& out, const char* text)
{
    auto size = (int) strlen (text) + 2;
    out.writeByte (1); out.writeByte ((char) size); out.writeByte (5); appendString (out, text);
}
// A false bool has size 1: one byte and no payload.
void appendFalse (juce::MemoryOutputStream& out) { out.writeByte (1); out.writeByte (1); out.writeByte (3); }

TEST_F (State, AFreshInstanceWritesTheExactTree)
{
    juce::MemoryBlock expected;
    {
        juce::MemoryOutputStream out (expected, false);
        // The root's type name comes first, then a count of properties, written as a length byte
        // followed by the value.
        appendString (out, "PELLOWICK");
        out.writeByte (1); out.writeByte (2);
        appendString (out, "sampleFolder"); appendStringValue (out, "");
        // Property order is part of the bytes: sampleFolder is always written before folderLoaded.
        appendString (out, "folderLoaded"); appendFalse (out);
        // Twelve children, one per pad.
        out.writeByte (1); out.writeByte (12);

        for (int i = 0; i < numPads; ++i)
        {
            appendString (out, "PAD");
            out.writeByte (1); out.writeByte (3);
            appendString (out, "locked"); appendFalse (out);
            appendString (out, "samplePath"); appendStringValue (out, "");
            appendString (out, "sampleName"); appendStringValue (out, "");
            // Each pad ends with a child count of zero.
            out.writeByte (0);
        }
    }

    EXPECT_EQ (save (processor), expected);
}

// The bytes in tests/fixtures were written by the plug-in before any optional mode existed:
// with every mode off, what it writes now must be exactly what it wrote then, and what it
// wrote then must restore.
TEST_F (State, WithEveryModeOffTheBytesAreThoseEarlierVersionsWrote)
{
    EXPECT_EQ (TestState::save (processor), fixtureBytes ("state-fresh.bin"));

    FixedKit::putInto (processor);
    const auto written = fixtureBytes ("state-fixed-kit.bin");
    // Makes sure the fixture was actually read before its bytes are compared.
    ASSERT_GT (written.getSize(), 0u);
    EXPECT_EQ (TestState::save (processor), written);

    PellowickAudioProcessor restored;
    TestState::restore (restored, written);
    EXPECT_EQ (restored.samplePaths, processor.samplePaths);
    EXPECT_EQ (restored.sampleNames, processor.sampleNames);
    EXPECT_EQ (restored.padLocked, processor.padLocked);
    // The fixture's library does not exist here: its eleven samples wait, missing, for
    // "Locate folder", and the project stays loaded so that saving it keeps it whole.
    EXPECT_TRUE (restored.folderLoaded);
    // The fixture names eleven samples that cannot be found here.
    EXPECT_EQ (restored.missingSamples.count(), 11);
    // Missing pads keep their paths, so saving writes back the very same bytes.
    EXPECT_EQ (TestState::save (restored), written);
}

TEST_F (State, KeepRolesIsSavedOnlyWhileOnAndAStateWithoutItTurnsItOff)
{
    loadKit();
    processor.keepRoles = true;
    const auto saved = TestState::save (processor);

    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    // keepRoles is added as a third property only while it is on; a fresh state has two.
    ASSERT_EQ (tree.getNumProperties(), 3);
    EXPECT_EQ (tree.getPropertyName (2).toString(), "keepRoles") << "after the two older properties";
    EXPECT_TRUE (tree["keepRoles"].isBool() && (bool) tree["keepRoles"]);

    PellowickAudioProcessor restored;
    TestState::restore (restored, saved);
    EXPECT_TRUE (restored.keepRoles);
    EXPECT_EQ (restored.samplePaths, processor.samplePaths);

    // A state without the property switches keepRoles off instead of leaving the earlier true in
    // place.
    TestState::restore (restored, fixtureBytes ("state-fresh.bin"));
    EXPECT_FALSE (restored.keepRoles);
}

// Deal by Role and Match Levels follow the older properties only while on; a pad's role is
// written on that pad alone, only where it is not the default one; an older state sets them
// all back.
TEST_F (State, RoleModesAndPadRolesAreSavedOnlyWhenUsed)
{
    loadKit();
    processor.dealByRole = true;
    processor.matchLevels = true;
    processor.setPadRole (4, Role::crash);
    // A role of nullopt is saved as "any" (see the check below).
    processor.setPadRole (9, std::nullopt);
    const auto saved = TestState::save (processor);

    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    ASSERT_EQ (tree.getNumProperties(), 4);
    EXPECT_EQ (tree.getPropertyName (2).toString(), "dealByRole");
    EXPECT_EQ (tree.getPropertyName (3).toString(), "matchLevels");
    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        const auto pad = tree.getChild (i);
        // Only pads 4 and 9 gain a fourth property, "role"; every other pad keeps the usual three.
        EXPECT_EQ (pad.getNumProperties(), i == 4 || i == 9 ? 4 : 3) << "pad " << i;
    }
    EXPECT_EQ (tree.getChild (4)["role"].toString(), "crash");
    EXPECT_EQ (tree.getChild (9)["role"].toString(), "any");

    PellowickAudioProcessor restored;
    TestState::restore (restored, saved);
    EXPECT_TRUE (restored.dealByRole);
    EXPECT_TRUE (restored.matchLevels);
    EXPECT_EQ (restored.padRoleMap(), processor.padRoleMap());
    // A restored state saves back to the same bytes, role properties included.
    EXPECT_EQ (TestState::save (restored), saved);

    TestState::restore (restored, fixtureBytes ("state-fresh.bin"));
    EXPECT_FALSE (restored.dealByRole);
    EXPECT_FALSE (restored.matchLevels);
    // Restoring an older state resets every pad to its default role.
    EXPECT_TRUE (PadRoles::isDefault (restored.padRoleMap()));
}

TEST_F (State, SavingAppendsToWhatTheBlockHolds)
{
    juce::MemoryBlock block ("abc", 3);
    processor.getStateInformation (block);
    // The state is appended after the block's existing three bytes, not written over them.
    EXPECT_EQ (memcmp (block.getData(), "abcPELLOWICK", 12), 0);
}

TEST_F (State, ARoundTripIntoAFreshInstanceRestoresTheKitAndItsSound)
{
    loadKit();
    // One note for each of the twelve pads, notes 60 to 71, ten frames apart, with varied
    // velocities.
    const std::vector<TimedNote> everyPad { { 0, 60, 127 }, { 10, 61, 100 }, { 20, 62, 90 }, { 30, 63, 80 }, { 40, 64, 70 },
                                            { 50, 65, 60 }, { 60, 66, 50 }, { 70, 67, 40 }, { 80, 68, 30 }, { 90, 69, 20 },
                                            { 100, 70, 10 }, { 110, 71, 127 } };

    PellowickAudioProcessor restored;
    restore (restored, save (processor));

    EXPECT_EQ (restored.sampleFolder, processor.sampleFolder);
    EXPECT_TRUE (restored.folderLoaded);
    EXPECT_EQ (restored.samplePool, processor.samplePool);
    EXPECT_EQ (restored.padLocked, processor.padLocked);
    EXPECT_EQ (restored.samplePaths, processor.samplePaths);
    EXPECT_EQ (restored.sampleNames, processor.sampleNames);

    auto original = renderBlocks (processor, 512, 128, everyPad);
    auto copy = renderBlocks (restored, 512, 128, everyPad);
    // Channel 0 must match sample for sample; the restored pads have to be identical, not merely
    // similar.
    for (int j = 0; j < 512; ++j)
        ASSERT_EQ (copy.getSample (0, j), original.getSample (0, j)) << j;
    // Rules out a false pass where both renders are silent.
    EXPECT_GT (original.getMagnitude (0, 512), 0.0f);

    EXPECT_EQ (save (restored), save (processor)) << "saving right after restoring writes the same state";
}

TEST_F (State, AVanishedFolderRestoresNamesAndLocksButNoSound)
{
    loadKit();
    auto saved = save (processor);
    // The folder is deleted after saving, so the restore finds none of its files.
    kit().deleteRecursively();

    PellowickAudioProcessor restored;
    restore (restored, saved);

    EXPECT_EQ (restored.sampleNames, processor.sampleNames);
    EXPECT_EQ (restored.padLocked, processor.padLocked);
    EXPECT_TRUE (restored.folderLoaded) << "still loaded: its pads are missing, not gone";
    // All twelve pads were filled from the kit, so all twelve are missing.
    EXPECT_EQ (restored.missingSamples.count(), numPads);
    EXPECT_TRUE (restored.samplePool.isEmpty());
    EXPECT_EQ (renderBlocks (restored, 64, 64, { { 0, 60, 127 }, { 0, 61, 127 } }).getMagnitude (0, 64), 0.0f);
    // Saving keeps the missing pads' paths, so the state comes back byte for byte.
    EXPECT_EQ (save (restored), saved) << "saving keeps the whole kit for where the files are";
}

TEST_F (State, RestoreRules)
{
    auto file = TestAudio::writeConstant (kit() / "real.wav", 40, 0.5f);
    auto other = TestAudio::writeConstant (folder / "elsewhere" / "loose.wav", 40, 0.5f);

    // folderLoaded true, no folder: folder and pool untouched, existing files loaded.
    {
        PellowickAudioProcessor p;
        p.sampleFolder = folder / "previous";
        p.samplePool = { "kept" };
        // An empty folder path with folderLoaded true.
        auto tree = stateTree ({}, true);
        tree.appendChild (padTree (true, other.getFullPathName(), "renamed"), nullptr);
        restore (p, bytes (tree));

        // Without a folder in the state, the processor's existing folder and pool are kept.
        EXPECT_EQ (p.sampleFolder, folder / "previous");
        EXPECT_EQ (p.samplePool, juce::StringArray ("kept"));
        // The name saved in the state, "renamed", gives way to the name of the file actually
        // loaded.
        EXPECT_EQ (p.sampleNames[0], "loose") << "a reloaded pad takes its file's name";
        EXPECT_EQ (p.padLengths[0], 40);
        EXPECT_TRUE (p.padLocked[0]);
    }

    // folderLoaded false, existing folder: the pool is rebuilt, no pad is loaded.
    {
        PellowickAudioProcessor p;
        // With folderLoaded false, the folder is scanned but pads are not loaded; they keep only
        // the saved name and path.
        auto tree = stateTree (kit().getFullPathName(), false);
        tree.appendChild (padTree (false, file.getFullPathName(), "keeps this name"), nullptr);
        restore (p, bytes (tree));

        EXPECT_EQ (p.samplePool, juce::StringArray (file.getFullPathName()));
        EXPECT_FALSE (p.folderLoaded);
        EXPECT_EQ (p.padLengths[0], 0);
        EXPECT_EQ (p.sampleNames[0], "keeps this name");
        EXPECT_EQ (p.samplePaths[0], file.getFullPathName());
    }

    // Three children restore three pads; the rest stay untouched.
    {
        PellowickAudioProcessor p;
        for (int i = 0; i < numPads; ++i)
            p.loadSampleIntoPad (i, other);
        // Three default children clear pads 0 to 2; pads 3 to 11 keep "loose".
        auto tree = stateTree (kit().getFullPathName(), true, 3);
        restore (p, bytes (tree));

        for (int i = 0; i < numPads; ++i)
        {
            EXPECT_EQ (p.sampleNames[(size_t) i], i < 3 ? "" : "loose") << i;
            EXPECT_EQ (p.padLengths[i], i < 3 ? 0 : 40) << i;
        }
        // The pool is rebuilt from the kit, which holds only real.wav, but nothing is dealt into
        // the cleared pads.
        EXPECT_EQ (p.samplePool.size(), 1) << "no deal, even for pads with no path";
    }

    // More than twelve children: only the first twelve count.
    {
        PellowickAudioProcessor p;
        auto tree = stateTree ({}, true, numPads);
        // A thirteenth child, locked and naming a real file, is ignored.
        tree.appendChild (padTree (true, other.getFullPathName(), "thirteenth"), nullptr);
        restore (p, bytes (tree));
        EXPECT_EQ (p.sampleNames[11], "");
        // No pad ends up locked, so the extra child's lock was not applied to any pad.
        EXPECT_EQ (std::count (p.padLocked.begin(), p.padLocked.end(), true), 0);
    }
}

TEST_F (State, OnlyAbsolutePathsAreUsed)
{
    auto file = TestAudio::writeConstant (kit() / "real.wav", 40, 0.5f);

    // Relative, tilde and dot folder paths are all rejected: nothing is scanned and the folder
    // does not count as loaded.
    for (auto folderText : { juce::String ("kit"), juce::String ("~/kit"), juce::String ("./kit") })
    {
        PellowickAudioProcessor p;
        auto tree = stateTree (folderText, true);
        restore (p, bytes (tree));
        EXPECT_FALSE (p.folderLoaded) << folderText;
        EXPECT_TRUE (p.samplePool.isEmpty()) << folderText;
    }

    // Pad paths in the same forms load nothing.
    for (auto padText : { juce::String ("real.wav"), juce::String ("~/real.wav"), juce::String ("kit/real.wav") })
    {
        PellowickAudioProcessor p;
        auto tree = stateTree (kit().getFullPathName(), true);
        tree.appendChild (padTree (false, padText, "n"), nullptr);
        restore (p, bytes (tree));
        EXPECT_EQ (p.padLengths[0], 0) << padText;
        EXPECT_EQ (p.samplePaths[0], padText) << "kept as it was, so a later save loses nothing";
    }
}

TEST_F (State, ARestoreSilencesLivePadsWhoseAudioItCannotLoad)
{
    loadKit();
    // The folder is gone; pad 0 names a missing file and pad 1 names none.
    auto tree = stateTree ((folder / "gone").getFullPathName(), true);
    tree.appendChild (padTree (false, (kit() / "even/gone.wav").getFullPathName(), "recalled"), nullptr);
    tree.appendChild (padTree (false, {}, {}), nullptr);
    // Pad 5 is not named by the state, so it must keep its earlier sample.
    auto untouched = processor.samplePaths[5];

    restore (processor, bytes (tree));

    EXPECT_EQ (processor.sampleNames[0], "recalled");
    EXPECT_EQ (processor.padLengths[0], 0);
    EXPECT_EQ (processor.padLengths[1], 0);
    // Both pads that were playable before the restore are now silent.
    EXPECT_EQ (renderBlocks (processor, 64, 64, { { 0, 60, 127 }, { 0, 61, 127 } }).getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (processor.samplePaths[5], untouched) << "pads the state does not name keep everything";
    EXPECT_GT (processor.padLengths[5], 0);
}

TEST_F (State, EmptyOrUnreadableBytesChangeNothing)
{
    loadKit();
    auto before = save (processor);

    // A null pointer, an empty buffer, and three zero bytes; none of them may change the state.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation ("", 0);
    processor.setStateInformation ("\0\0\0", 3);

    EXPECT_EQ (save (processor), before);
}
}
