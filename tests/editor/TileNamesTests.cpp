// Whatever changes the pads from the window, every tile then shows its pad's sample name.

#include "kits/KitFile.h"
#include "kits/KitsFolder.h"
#include "support/EditorTestSupport.h"

namespace
{
    // Files named apart from the first folder's "hit<i>", so a tile left stale shows.
    TestAudio::SampleFile snare (int index)
    {
        // The base file's path is replaced while its audio is kept, so these files differ from the
        // "hit" files only by name.
        auto file = TestAudio::shortHit (index);
        file.path = "snare" + juce::String (index) + ".wav";
        return file;
    }

    // Picks through the combo box, as a user would. If no item matches, nothing is selected. If
    // several match, the last one wins, because the loop does not stop at the first.
    void pickKit (PluginEditor& e, const juce::String& name)
    {
        for (int i = 0; i < e.kitComboBox.getNumItems(); ++i)
            if (e.kitComboBox.getItemText (i) == name)
                e.kitComboBox.setSelectedItemIndex (i); // a menu pick: the change arrives asynchronously
        // Without this the asynchronous selection would not have landed before the test reads the
        // pads.
        EditorTest::dispatchPendingMessages();
    }
}

TEST (TileNames, EveryTileShowsItsPadsNameAfterAFolderLoadRandomizeAndAKitPick)
{
    // The name labels failures through SCOPED_TRACE; apply receives the twelve-file Snares folder,
    // which Randomize ignores.
    struct Change { const char* name; std::function<void (PluginEditor&, const TestAudio::SampleFolder& other)> apply; };
    const Change changes[] = {
        { "a folder load", [] (PluginEditor& e, auto& other) { e.loadFolder (other.folder); } },
        { "Randomize", [] (PluginEditor& e, auto&) { e.randomizeButton.triggerClick(); EditorTest::dispatchPendingMessages(); } },
        { "a kit pick", [] (PluginEditor& e, auto& other)
          {
              KitData kit;
              kit.folderPath = other.folder.getFullPathName();
              kit.hasPadData = true;
              // The kit names all twelve Snares files, none locked, so every pad must change name.
              for (int i = 0; i < 12; ++i)
                  kit.samples.add (other.paths[i]), kit.locks.add (false);
              ASSERT_TRUE (KitFile::write (KitsFolder::kitFile (KitsFolder::get(), "Snares"), kit));
              // The kit file must be written and the list refreshed before pickKit, or the combo
              // box would not yet hold "Snares".
              e.refreshKitList();
              pickKit (e, "Snares");
          } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        // Each change gets fresh folders and a fresh window, so nothing from an earlier change
        // carries over.
        TestAudio::TempFolder temp;
        const auto hits = TestAudio::writeSampleFolder (temp / "Hits", 40);
        const auto snares = TestAudio::writeSampleFolder (temp / "Snares", 12, snare);
        EditorTest::Window w;
        auto& e = w.open();
        e.loadFolder (hits.folder);
        const auto before = w.processor.sampleNames;

        change.apply (e, snares);

        // A change that dealt nothing would leave tiles trivially matching, so this guards the
        // loop below.
        EXPECT_NE (w.processor.sampleNames, before) << "the change dealt new samples";
        for (size_t i = 0; i < 12; ++i)
        {
            // Without this check, an empty tile and an empty name would compare equal and pass.
            EXPECT_FALSE (w.processor.sampleNames[i].isEmpty()) << "pad " << i;
            EXPECT_EQ (e.pads[i]->getSampleName(), w.processor.sampleNames[i]) << "pad " << i;
        }
    }
}
