// A General MIDI drum part through the built plug-in: a project with Deal by Role on and a
// library whose files only their names sort, Randomize clicked in the plug-in's window as a
// user clicks it, then notes 36 to 47 played in: each note plays the pad's sample of the role
// the General MIDI drum map gives that note. Needs a display (run-with-display.sh).

#include "HostWindow.h"
#include "VstHost.h"
#include "support/MessageLoop.h"
#include "support/StateBuilder.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
// Every file a constant at its own level, so the output names the file that played. Two
// files whose roles no General MIDI note 36 to 47 asks for must never be heard.
const std::pair<const char*, const char*> files[] = {
    { "kick_1", "kick" },       { "rimshot_1", "rim" },       { "snare_1", "snare" },   { "snare_2", "snare" },
    { "clap_1", "clap" },       { "tom_1", "tom" },           { "tom_2", "tom" },       { "tom_3", "tom" },
    { "tom_4", "tom" },         { "closed_hihat_1", "closed hat" }, { "pedal_hihat_2", "closed hat" },
    { "open_hihat_1", "open hat" }, { "crash_1", "crash" },   { "ride_1", "ride" },
};
float levelOf (int k) { return 0.03f * (float) (k + 1); }

// General MIDI drum notes 36 to 47.
const char* const gmRoles[] = { "kick", "rim", "snare", "clap", "snare", "tom", "closed hat", "tom",
                                "closed hat", "tom", "open hat", "tom" };

TEST (HostGmPattern, EachNoteOfAGeneralMidiDrumPartPlaysASampleOfItsRole)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "run under run-with-display.sh";
    TestAudio::TempFolder temp;
    const auto library = temp / "Unsorted";
    for (int k = 0; k < (int) std::size (files); ++k)
        TestAudio::writeConstant (library / (juce::String (files[k].first) + ".wav"), 1500, levelOf (k)); // over before the next note

    auto project = TestState::tree (library.getFullPathName(), true, std::vector<TestState::Pad> (12));
    project.setProperty ("dealByRole", true, nullptr);

    auto instance = VstHost::create (44100.0, 256);
    ASSERT_NE (instance, nullptr);
    VstHost::setComponentState (*instance, TestState::bytes (project));

    // Randomize, clicked in the window.
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        auto window = HostWindow::open (editor.get());
        ASSERT_TRUE (HostWindow::click (64 + 16, 398 + 18));
        EXPECT_TRUE (MessageLoop::runUntil ([&]
        {
            const auto saved = VstHost::componentState (*instance);
            const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
            return tree.getNumChildren() == 12 && tree.getChild (11)["samplePath"].toString().isNotEmpty();
        })) << "Randomize dealt the pads";
        HostWindow::close (window, editor);
    }

    // One note every 2,000 samples, each at full velocity, as a drum part plays them.
    std::vector<std::tuple<int, int, int>> notes;
    for (int note = 36; note <= 47; ++note)
        notes.emplace_back ((note - 36) * 2000, note, 127);
    const auto out = VstHost::render (*instance, 12 * 2000, 256, notes);

    for (int note = 36; note <= 47; ++note)
    {
        const auto played = std::atanh (out.getSample (0, (note - 36) * 2000 + 100)) / 0.7f; // the clipper undone
        int heard = -1;
        for (int k = 0; k < (int) std::size (files); ++k)
            if (std::abs (played - levelOf (k)) < 0.005f)
                heard = k;
        ASSERT_GE (heard, 0) << "note " << note << " played a level of " << played;
        EXPECT_STREQ (files[heard].second, gmRoles[note - 36]) << "note " << note << " played " << files[heard].first;
    }
}
}
