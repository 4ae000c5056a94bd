// A moved sample library: the rule that finds its files again, a host state and a kit that
// name files no longer there, "Locate folder…" in the processor, and nothing lost meanwhile.

#include "kits/KitApplier.h"
#include "processor/FolderScanner.h"
#include "processor/MovedSampleFinder.h"
#include "support/ProcessorHarness.h"
#include "support/SampleLibrary.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace
{
// Serialises the whole host state into a fresh block, so tests can compare states byte for byte
// with EXPECT_EQ.
juce::MemoryBlock saveState (PellowickAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Feeds a block back through the host restore path. The size is cast because the call takes an int
// length.
void restoreState (PellowickAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Tells which library file a pad's buffer plays. The checks below expect -1 for a pad that holds
// nothing.
int fileOnPad (const PellowickAudioProcessor& processor, int pad)
{
    return SampleLibrary::fileHeardIn (processor.padBuffers[pad]);
}

//==============================================================================
// The rule itself, on paths alone.

TEST (MovedSampleFinder, FindsByPathThenByPlaceInTheLibraryThenByNameAndFolders)
{
    TestAudio::TempFolder temp;
    const auto oldFolder = temp / "old/Drums";
    const auto newFolder = temp / "new/Drums";
    // Makes an empty file, creating its parent folders first. These files hold no audio, so the
    // rule is tried on paths alone.
    const auto touch = [] (const juce::File& f) { f.getParentDirectory().createDirectory(); f.create(); return f; };

    // Lies outside both library roots, so only a saved path that names it unchanged can reach it.
    touch (temp / "elsewhere/Still Here.wav");
    touch (newFolder / "Kicks/Kick 01.wav");
    // Take a saved Drums/Snares/Snare 01.wav. This file shares both the Drums and Snares folders
    // with it, while Other/Snares shares only Snares.
    touch (newFolder / "Deep/Drums/Snares/Snare 01.wav");
    touch (newFolder / "Other/Snares/Snare 01.wav");
    // Two same-named toms in sibling folders match equally well, which makes the tie case where
    // neither is returned.
    touch (newFolder / "A/Tom 01.wav");
    touch (newFolder / "B/Tom 01.wav");
    // Differs from a saved Hats/Closed/Hat 01.wav only in letter case, in both folder names and
    // the file name.
    touch (newFolder / "HATS/closed/HAT 01.WAV");
    touch (newFolder / "Loose/Clap 01.wav");

    // Shares only its file name, case aside, with a saved Vendor A/Kicks/Kick.wav, so it is
    // accepted only in a located folder.
    touch (newFolder / "Vendor B/Snares/kick.WAV");
    const auto composed = juce::String (juce::CharPointer_UTF8 ("\xc3\xbc" "berkick.wav"));             // "überkick.wav"
    const auto decomposed = juce::String (juce::CharPointer_UTF8 ("U\xcc\x88" "berkick.wav"));          // "Überkick.wav", as some systems write it
    // Only the composed spelling exists on disk and the case below saves the decomposed one, so a
    // match needs the names normalised as well as case-folded.
    touch (newFolder / "Kicks" / composed);

    // Where a restore or a kit pick finds the file, and where "Locate folder…" does.
    struct Case { const char* name; juce::String saved; juce::File oldFolderOfSample; juce::File expected, expectedWhenLocated; };
    // Each case gives a saved path and the sample's old library folder. It then gives the file
    // expected from a restore or kit pick and the one expected after "Locate folder…", where an
    // empty File means nothing is found. Example: there is no Claps folder in the new place, so a
    // restore finds nothing for Claps/Clap 01.wav, but a located folder accepts Loose/Clap 01.wav
    // by name.
    const Case cases[] = {
        { "a file still where it was", (temp / "elsewhere/Still Here.wav").getFullPathName(), oldFolder,
          temp / "elsewhere/Still Here.wav", temp / "elsewhere/Still Here.wav" },
        { "the same place in the new folder", (oldFolder / "Kicks/Kick 01.wav").getFullPathName(), oldFolder,
          newFolder / "Kicks/Kick 01.wav", newFolder / "Kicks/Kick 01.wav" },
        { "the best run of matching folders wins", (oldFolder / "Drums/Snares/Snare 01.wav").getFullPathName(), oldFolder,
          newFolder / "Deep/Drums/Snares/Snare 01.wav", newFolder / "Deep/Drums/Snares/Snare 01.wav" },
        { "a tie is not guessed", (oldFolder / "Toms/Tom 01.wav").getFullPathName(), oldFolder, {}, {} },
        { "letter case is ignored, in names and folders", (oldFolder / "Hats/Closed/Hat 01.wav").getFullPathName(), oldFolder,
          newFolder / "HATS/closed/HAT 01.WAV", newFolder / "HATS/closed/HAT 01.WAV" },
        { "a decomposed name matches its composed twin, case aside", (oldFolder / "Kicks" / decomposed).getFullPathName(), oldFolder,
          newFolder / "Kicks" / composed, newFolder / "Kicks" / composed },
        { "a name alone is found only where the musician looks", (oldFolder / "Claps/Clap 01.wav").getFullPathName(), oldFolder,
          {}, newFolder / "Loose/Clap 01.wav" },
        { "an unrelated folder's file of the same name", (oldFolder / "Vendor A/Kicks/Kick.wav").getFullPathName(), oldFolder,
          {}, newFolder / "Vendor B/Snares/kick.WAV" },
        { "a file from outside the old folder", (temp / "usb/Claps/Clap 01.wav").getFullPathName(), oldFolder,
          {}, newFolder / "Loose/Clap 01.wav" },
        { "no old folder", (oldFolder / "Kicks/Kick 01.wav").getFullPathName(), juce::File(),
          newFolder / "Kicks/Kick 01.wav", newFolder / "Kicks/Kick 01.wav" },
        { "a renamed file", (oldFolder / "Kicks/Kick 1.wav").getFullPathName(), oldFolder, {}, {} },
        { "a path that is not absolute", "Kicks/Kick 01.wav", oldFolder, {}, {} },
        { "a home-folder shorthand", "~/Drums/Kicks/Kick 01.wav", oldFolder, {}, {} },
    };

    // The pool is the scan of the new folder alone, so it never holds the file under elsewhere.
    // The first case still expects that file, because a saved path that exists is kept as it is.
    const auto pool = FolderScanner::findAudioFiles (newFolder);

    // Runs every case twice, in restore mode and in located mode, since only located mode also
    // accepts a match by name alone.
    for (bool located : { false, true })
    {
        SCOPED_TRACE (located ? "in a located folder" : "in a restore or a kit pick");
        // The third argument selects located mode.
        const MovedSampleFinder finder (newFolder, pool, located);
        std::vector<MovedSampleFinder::SavedSample> all;

        for (const auto& c : cases)
        {
            // First each saved sample is resolved on its own.
            EXPECT_EQ (finder.find ({ c.saved, c.oldFolderOfSample }), located ? c.expectedWhenLocated : c.expected) << c.name;
            all.push_back ({ c.saved, c.oldFolderOfSample });
        }

        std::vector<bool> byNameAlone;
        // The batch form must give the same answers in the same order, and it fills byNameAlone
        // with one flag per saved sample.
        const auto together = finder.find (all, &byNameAlone);
        // Asserted, not expected, so the loop below never indexes past the results.
        ASSERT_EQ (together.size(), std::size (cases));
        for (size_t i = 0; i < together.size(); ++i)
        {
            const auto& c = cases[i];
            EXPECT_EQ (together[i], located ? c.expectedWhenLocated : c.expected) << c.name << ", found together with the others";
            // A sample counts as found by name alone exactly when restore mode finds nothing for
            // it but this pass finds something. In restore mode the flag is therefore always
            // false, because the batch result there equals the expected one.
            EXPECT_EQ (byNameAlone[i], c.expected == juce::File() && together[i] != juce::File()) << c.name;
        }
    }
}

//==============================================================================
// A kit of twelve pads, pad k holding file k of a library, a few pads locked.

class MovedLibrary : public ::testing::Test
{
protected:
    TestAudio::TempFolder temp;
    SampleLibrary library { temp / "home/anna/Samples/Drums" };
    // Members initialise in declaration order, so this copies library's folder before any move and
    // keeps naming the root the saved paths point into.
    const juce::File oldFolder = library.folder;
    const juce::File newFolder = temp / "media/anna/Backup/Drums";

    // Builds the kit the tests save. The folder load comes first, then pad i is given library file
    // i over whatever the load dealt. Pads 1 and 6 are locked, and every check below expects those
    // locks to survive restores and relocations.
    void loadKit (PellowickAudioProcessor& processor)
    {
        processor.loadSampleFolder (library.folder);
        for (int i = 0; i < numPads; ++i)
            processor.loadSampleIntoPad (i, library.file (i));
        processor.padLocked[1] = processor.padLocked[6] = true;
    }

    // A live instance that already plays another kit from another folder.
    void loadOtherKit (PellowickAudioProcessor& processor)
    {
        // Writes one constant file per pad into a separate folder and loads it, so the processor
        // starts with a different folder and pool.
        for (int i = 0; i < numPads; ++i)
            TestAudio::writeConstant (temp / "other" / ("o" + juce::String (i) + ".wav"), 64, -0.5f);
        processor.loadSampleFolder (temp / "other");
    }

    // Checks what a missing pad must keep: its saved path, that path's file name without extension
    // as its name, and its lock. Its length must be zero.
    void expectMissing (const PellowickAudioProcessor& processor, int pad, const juce::String& savedPath, bool locked)
    {
        SCOPED_TRACE ("pad " + juce::String (pad));
        EXPECT_TRUE (processor.missingSamples.isMissing (pad));
        EXPECT_EQ (processor.samplePaths[(size_t) pad], savedPath);
        EXPECT_EQ (processor.sampleNames[(size_t) pad], juce::File (savedPath).getFileNameWithoutExtension());
        EXPECT_EQ ((bool) processor.padLocked[(size_t) pad], locked);
        EXPECT_EQ (processor.padLengths[pad], 0) << "a missing pad plays nothing";
    }
};

// One way the library differs in its new place. changeInNewPlace edits a fresh copy, and foundAt
// gives each pad's path relative to the new root after locating, or empty when the pad stays
// missing.
struct LibraryMove
{
    const char* name;
    std::function<void (SampleLibrary&)> changeInNewPlace;
    /** Where each pad's file is found in the new place; empty where it stays missing. */
    std::function<juce::String (int pad)> foundAt;
};

// The path, relative to the library root, at which the pad's file was first written.
const juce::String& samePlace (int pad) { return SampleLibrary::relativePaths().getReference (pad); }

// Each entry changes the copy and predicts the outcome. Example: when Snare 01 becomes Snare 1,
// pad 2 stays missing and eleven of the twelve pads are found.
const LibraryMove libraryMoves[] = {
    { "the whole library moved", [] (SampleLibrary&) {}, [] (int pad) { return samePlace (pad); } },
    { "moved, and a subfolder renamed", [] (SampleLibrary& l) { l.rename ("Kicks", "Bass Drums"); },
      [] (int pad) { return samePlace (pad).replace ("Kicks/", "Bass Drums/"); } },
    { "moved, and one file renamed", [] (SampleLibrary& l) { l.rename ("Snares/Snare 01.wav", "Snares/Snare 1.wav"); },
      [] (int pad) { return pad == 2 ? juce::String() : samePlace (pad); } },
    { "moved, and a file's name twice as good a match", [] (SampleLibrary& l)
      {
          // After Toms is renamed, no folder matches pad 6's saved one any more. The copy under
          // Toms B then gives its name an equal rival, so pad 6 stays missing rather than being
          // guessed.
          l.rename ("Toms", "Toms A");
          TestAudio::writeConstant (l.folder.getChildFile ("Toms B/Tom 01.wav"), 64, SampleLibrary::levelOf (6));
      },
      [] (int pad) { return pad == 6 ? juce::String() : samePlace (pad).replace ("Toms/", "Toms A/"); } },
    { "moved, and letter case changed", [] (SampleLibrary& l)
      {
          l.rename ("Hats", "HATS");
          // Both a folder and the file name change case, and pad 4 is expected at the new
          // spelling.
          l.rename ("HATS/Closed/Hat 01.wav", "HATS/Closed/hat 01.WAV");
      },
      [] (int pad) { return pad == 4 ? juce::String ("HATS/Closed/hat 01.WAV") : samePlace (pad).replace ("Hats/", "HATS/"); } },
};

TEST_F (MovedLibrary, AStateRestoredAfterAMoveShowsMissingPadsAndLocateFindsThem)
{
    PellowickAudioProcessor original;
    loadKit (original);
    const auto saved = saveState (original);
    // Kept before the move so the missing pads can be checked against exactly what was saved.
    const auto savedPaths = original.samplePaths;
    // Moving the original away leaves every saved path dangling. Each pass below writes its own
    // fresh copy in a scratch folder to locate.
    library.moveTo (newFolder);

    for (const auto& move : libraryMoves)
    {
        // Each move is tried into a fresh processor and into one already playing another folder's
        // kit, and both must end alike.
        for (bool live : { false, true })
        {
            SCOPED_TRACE (juce::String (move.name) + (live ? ", into a live instance" : ", into a fresh instance"));
            TestAudio::TempFolder scratch;
            SampleLibrary moved (scratch / "Drums");
            move.changeInNewPlace (moved);

            PellowickAudioProcessor processor;
            if (live)
                loadOtherKit (processor);
            restoreState (processor, saved);

            // With its folder gone, the restore still keeps that folder as loaded and records it
            // as the one looked for.
            EXPECT_TRUE (processor.folderLoaded);
            EXPECT_EQ (processor.sampleFolder, oldFolder);
            ASSERT_EQ (processor.missingSamples.count(), numPads);
            EXPECT_EQ (processor.missingSamples.folderLookedFor(), oldFolder);
            for (int i = 0; i < numPads; ++i)
                expectMissing (processor, i, savedPaths[(size_t) i], i == 1 || i == 6);
            // Notes in the first block must render pure silence while every pad is missing.
            EXPECT_EQ (renderBlocks (processor, 64, 64, { { 0, 60, 127 }, { 0, 61, 127 } }).getMagnitude (0, 64), 0.0f);
            // Saving while pads are missing must give the very bytes restored, so a host save in
            // the meantime loses nothing.
            EXPECT_EQ (saveState (processor), saved) << "nothing of the kit is lost while it is missing";

            // Counts the pads foundAt gives a place for, which is what relocateSamples must
            // return.
            int expectedFound = 0;
            for (int i = 0; i < numPads; ++i)
                expectedFound += move.foundAt (i).isNotEmpty() ? 1 : 0;

            EXPECT_EQ (processor.relocateSamples (moved.folder), expectedFound);

            EXPECT_EQ (processor.sampleFolder, moved.folder);
            // Locating also rescans the chosen folder into the pool, giving the same list a folder
            // load would build.
            EXPECT_EQ (processor.samplePool, FolderScanner::findAudioFiles (moved.folder)) << "scanned as a folder load does";
            EXPECT_EQ (processor.missingSamples.count(), numPads - expectedFound);
            for (int i = 0; i < numPads; ++i)
            {
                SCOPED_TRACE ("pad " + juce::String (i));
                const auto place = move.foundAt (i);
                if (place.isEmpty())
                {
                    expectMissing (processor, i, savedPaths[(size_t) i], i == 1 || i == 6);
                    continue;
                }
                EXPECT_FALSE (processor.missingSamples.isMissing (i));
                EXPECT_EQ (processor.samplePaths[(size_t) i], moved.folder.getChildFile (place).getFullPathName());
                EXPECT_EQ (processor.sampleNames[(size_t) i], moved.folder.getChildFile (place).getFileNameWithoutExtension());
                // A value equal to the pad index shows the pad got its own file back rather than
                // one dealt from the pool.
                EXPECT_EQ (fileOnPad (processor, i), i) << "found pads play their own file, dealt nothing";
                EXPECT_EQ ((bool) processor.padLocked[(size_t) i], i == 1 || i == 6);
            }

            // The next session finds the new places; the pads still missing keep their old ones.
            PellowickAudioProcessor reopened;
            // Round trip through a new instance: the same pads must be missing again, since the
            // still-missing ones keep their old paths.
            restoreState (reopened, saveState (processor));
            EXPECT_EQ (reopened.samplePaths, processor.samplePaths);
            EXPECT_EQ (reopened.missingSamples.count(), numPads - expectedFound);
        }
    }
}

TEST_F (MovedLibrary, FilesMovedWithinAFolderThatStillExistsAreFoundWithoutAsking)
{
    PellowickAudioProcessor original;
    loadKit (original);
    const auto saved = saveState (original);
    // Captured before the renames below, so the kit names the original file paths.
    const auto kit = KitApplier::capture (original);

    // The root folder still exists after these edits, so restores and kit picks are expected to
    // resolve the moved files themselves.
    library.rename ("Kicks", "Drums/Kicks");                       // reorganised: found
    library.rename ("Snares/Snare 02.wav", "Snares/snare 02.WAV"); // letter case: found
    library.rename ("Toms/Tom 02.wav", "Toms/Tom 2.wav");          // renamed: missing

    // Shared by both paths below. Only pad 7, whose Tom 02 was renamed, is missing. Pad 0 points
    // into Drums/Kicks, pad 3 has its new letter case, and every other pad plays its own file.
    const auto check = [this] (PellowickAudioProcessor& processor)
    {
        EXPECT_EQ (processor.missingSamples.count(), 1);
        EXPECT_TRUE (processor.missingSamples.isMissing (7));
        EXPECT_EQ (processor.missingSamples.folderLookedFor(), oldFolder);
        EXPECT_EQ (processor.samplePaths[0], library.file (0).getFullPathName().replace ("/Kicks/", "/Drums/Kicks/"));
        EXPECT_EQ (processor.samplePaths[3], (library.folder / "Snares/snare 02.WAV").getFullPathName());
        for (int i = 0; i < numPads; ++i)
            EXPECT_EQ (fileOnPad (processor, i), i == 7 ? -1 : i) << "pad " << i;
    };

    {
        SCOPED_TRACE ("a host state");
        PellowickAudioProcessor processor;
        restoreState (processor, saved);
        check (processor);
    }
    {
        SCOPED_TRACE ("a kit picked in a live instance");
        PellowickAudioProcessor processor;
        loadOtherKit (processor);
        processor.padLocked.fill (true); // a folder load deals nothing over the kit's pads
        // apply returns the kit's folder, which still exists here.
        EXPECT_EQ (KitApplier::apply (processor, kit), oldFolder);
        check (processor);
    }
}

TEST_F (MovedLibrary, AKitPickedAfterAMoveMarksItsPadsMissingUntilLocated)
{
    PellowickAudioProcessor original;
    loadKit (original);
    const auto kit = KitApplier::capture (original);
    library.moveTo (newFolder);

    PellowickAudioProcessor processor;
    loadOtherKit (processor);
    const auto otherFolder = processor.sampleFolder;

    // With the folder gone, apply returns an empty File and leaves folder and pool alone. It still
    // marks each pad missing with its saved path and lock.
    EXPECT_EQ (KitApplier::apply (processor, kit), juce::File()) << "the kit's folder is not there";
    EXPECT_EQ (processor.sampleFolder, otherFolder) << "the folder and pool stay as they were";
    ASSERT_EQ (processor.missingSamples.count(), numPads);
    for (int i = 0; i < numPads; ++i)
        expectMissing (processor, i, kit.samples[i], i == 1 || i == 6);
    // A kit captured while pads are missing must still carry every saved path and lock.
    const auto savedMeanwhile = KitApplier::capture (processor);
    EXPECT_EQ (savedMeanwhile.samples, kit.samples) << "a kit saved meanwhile loses no pad";
    EXPECT_EQ (savedMeanwhile.locks, kit.locks);

    // Randomize deals the unlocked missing pads anew; the locked ones stay missing.
    processor.randomizeAllPads();
    // Twelve pads less the ten unlocked ones that were dealt leaves two missing.
    EXPECT_EQ (processor.missingSamples.count(), 2);

    // Only pads that were missing are counted. The ten pads just dealt are neither counted nor
    // replaced.
    EXPECT_EQ (processor.relocateSamples (newFolder), 2);
    EXPECT_EQ (processor.missingSamples.count(), 0);
    EXPECT_EQ (fileOnPad (processor, 1), 1);
    EXPECT_EQ (fileOnPad (processor, 6), 6);
    // A kit captured now names the located folder rather than the old one.
    EXPECT_EQ (KitApplier::capture (processor).folderPath, newFolder.getFullPathName());

    // Once located, the library's other kits find their files there without asking.
    library.rename ("Toms/Tom 02.wav", "Toms/Tom 2.wav");
    KitApplier::apply (processor, kit);
    // Pad 7's file was renamed after the locate, so it alone stays missing.
    EXPECT_EQ (processor.missingSamples.count(), 1);
    EXPECT_TRUE (processor.missingSamples.isMissing (7));
    for (int i = 0; i < numPads; ++i)
        EXPECT_EQ (fileOnPad (processor, i), i == 7 ? -1 : i) << "pad " << i;

    // Not so in a folder that was never located as the kit's.
    PellowickAudioProcessor other;
    // This folder is only loaded, never located, so nothing links it to the kit's old folder.
    other.loadSampleFolder (newFolder);
    KitApplier::apply (other, kit);
    EXPECT_EQ (other.missingSamples.count(), numPads);
}

TEST_F (MovedLibrary, LocatingAFolderWithoutSamplesOrWithoutTheFilesChangesNothingElse)
{
    PellowickAudioProcessor original;
    loadKit (original);
    const auto saved = saveState (original);
    library.moveTo (newFolder);

    PellowickAudioProcessor processor;
    restoreState (processor, saved);

    (temp / "empty").createDirectory();
    // An empty folder and a folder that does not exist both find nothing and are not taken, so the
    // state bytes stay exactly as restored.
    EXPECT_EQ (processor.relocateSamples (temp / "empty"), 0);
    EXPECT_EQ (processor.relocateSamples (temp / "nowhere"), 0);
    EXPECT_EQ (saveState (processor), saved) << "a folder without samples is not taken";

    const auto unrelated = temp / "Unrelated";
    // Three loops whose names and folders match no pad's file.
    for (int k = 0; k < 3; ++k)
        TestAudio::writeConstant (unrelated / ("Loops/Loop " + juce::String (k) + ".wav"), 64, 0.5f);
    // A folder with audio in it is taken as the sample folder even when nothing matches. The pads
    // stay missing and keep their paths.
    EXPECT_EQ (processor.relocateSamples (unrelated), 0);
    EXPECT_EQ (processor.sampleFolder, unrelated) << "the folder is taken, as a folder load takes it";
    EXPECT_EQ (processor.missingSamples.count(), numPads);
    EXPECT_EQ (processor.samplePaths, original.samplePaths) << "nothing is dealt";

    // Afterwards the right folder still finds all twelve pads, so taking the unrelated folder left
    // nothing in the way.
    EXPECT_EQ (processor.relocateSamples (newFolder), numPads) << "the right folder still finds them all";
}

TEST_F (MovedLibrary, NothingMovedChangesNoByteOfTheStateOrTheKit)
{
    PellowickAudioProcessor original;
    loadKit (original);
    const auto saved = saveState (original);
    // Kept as JSON text so the round trip through parse, apply and capture can be compared
    // character for character.
    const auto kitText = KitFile::toJson (KitApplier::capture (original));

    PellowickAudioProcessor restored;
    restoreState (restored, saved);
    // A restore with nothing moved must save back byte for byte, with no pad reported missing.
    EXPECT_EQ (saveState (restored), saved);
    EXPECT_EQ (restored.missingSamples.count(), 0);

    PellowickAudioProcessor picked;
    // All pads are locked first, so no folder load inside apply can deal over the kit's pads.
    picked.padLocked.fill (true);
    KitApplier::apply (picked, *KitFile::parse (kitText));
    EXPECT_EQ (KitFile::toJson (KitApplier::capture (picked)), kitText);
    EXPECT_EQ (picked.missingSamples.count(), 0);
}
}

//==============================================================================
// Each place that applies pads, when a pad's file is gone: a same-named file in an unrelated
// folder is no match, and a pad whose file is still where it was plays, wherever the
// library went.

TEST (PadsApplied, AGoneFileIsNeverSwappedForAFileOfTheSameNameElsewhere)
{
    TestAudio::TempFolder temp;
    const auto library = temp / "Library";
    const auto kick = TestAudio::writeConstant (library / "Vendor A/Kicks/Kick.wav", 64, 0.25f);
    // Same name as the kick up to letter case, but under another vendor and another kind of drum.
    TestAudio::writeConstant (library / "Vendor B/Snares/kick.WAV", 64, -0.5f);
    const auto snare = TestAudio::writeConstant (library / "Vendor A/Snares/Snare.wav", 64, 0.5f);

    // The state and the kit name the same two files. The kick is deleted only after both are
    // built, so each names a gone file while the library folder still exists.
    const auto state = TestState::kit (library, { kick.getFullPathName(), snare.getFullPathName() });
    KitData kit;
    kit.folderPath = library.getFullPathName();
    kit.hasPadData = true;
    kit.samples = { kick.getFullPathName(), snare.getFullPathName() };
    kit.locks.addArray ({ false, false });
    kick.deleteFile();

    // Each place is a way pads get applied, run into its own fresh processor.
    struct Place { const char* name; std::function<void (PellowickAudioProcessor&)> apply; };
    const Place places[] = {
        { "a host restore", [&] (PellowickAudioProcessor& p) { restoreState (p, state); } },
        { "a kit pick", [&] (PellowickAudioProcessor& p) { KitApplier::apply (p, kit); } },
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE (place.name);
        PellowickAudioProcessor processor;
        place.apply (processor);
        EXPECT_TRUE (processor.missingSamples.isMissing (0));
        EXPECT_EQ (processor.samplePaths[0], kick.getFullPathName()) << "the pad keeps the file it named";
        EXPECT_EQ (processor.padLengths[0], 0);
        EXPECT_EQ (processor.samplePaths[1], snare.getFullPathName());
        EXPECT_GT (processor.padLengths[1], 0);

        // The musician looks in a folder: there a name alone is taken, and said so.
        int byNameAlone = -1;
        // Locating the library folder itself accepts the Vendor B file by name alone and returns
        // one found pad.
        EXPECT_EQ (processor.relocateSamples (library, &byNameAlone), 1);
        // Starts at -1 so the check proves the count was written through the pointer.
        EXPECT_EQ (byNameAlone, 1);
        EXPECT_EQ (processor.samplePaths[0], (library / "Vendor B/Snares/kick.WAV").getFullPathName());
    }
}

TEST (PadsApplied, PadsWhoseFilesNeverMovedPlayWhenTheLibraryFolderIsMissing)
{
    TestAudio::TempFolder temp;
    const auto kept = TestAudio::writeConstant (temp / "Old Kit/Toms/Tom 03.wav", 64, 0.25f); // locked from an earlier folder
    const auto library = temp / "Library";
    const auto inLibrary = TestAudio::writeConstant (library / "Kicks/Kick.wav", 64, 0.5f);

    const auto state = TestState::kit (library, { kept.getFullPathName(), inLibrary.getFullPathName() });
    // Deleting the library removes only the file inside it; the kept file lies outside.
    library.deleteRecursively();

    PellowickAudioProcessor processor;
    restoreState (processor, state);

    // The folder still counts as loaded even though it no longer exists.
    EXPECT_TRUE (processor.folderLoaded);
    EXPECT_FALSE (processor.missingSamples.isMissing (0)) << "its file is where it was saved";
    EXPECT_GT (processor.padLengths[0], 0);
    EXPECT_EQ (processor.samplePaths[0], kept.getFullPathName());
    EXPECT_TRUE (processor.missingSamples.isMissing (1));
    EXPECT_EQ (processor.padLengths[1], 0);
    EXPECT_EQ (processor.samplePaths[1], inLibrary.getFullPathName()) << "nothing of the kit is lost";
    EXPECT_EQ (processor.missingSamples.count(), 1);
}
