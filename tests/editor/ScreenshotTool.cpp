// Writes PNG screenshots of the real editor in both looks:
//
//   zorvik_screenshots OUTPUT_FOLDER SAMPLE_FOLDER
//
// OUTPUT_FOLDER receives window-welcome.png, window-loaded.png, window-keep-roles.png,
// window-delete-kit.png, window-deal-by-role.png and window-moved-library.png; the loaded look is the editor after
// loading SAMPLE_FOLDER (make one with resources/demo-kit/make_demo_kit.py) and one Randomize,
// the next one the same with Keep Roles on and dealt again, the next the delete confirmation
// over it, then Deal by Role and Match Levels on and dealt again, the last a project of that
// kit reopened after its library moved.
// The kits folder is pointed at a temporary folder, so the user's own kits are not touched.

#include "editor/PluginEditor.h"

#include <cstdlib>
#include <iostream>

namespace
{
    bool writeSnapshot (juce::Component& window, const juce::File& file)
    {
        const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }
}

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: zorvik_screenshots OUTPUT_FOLDER SAMPLE_FOLDER\n";
        return 2;
    }

    const auto config = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvik-shots", "");
    config.createDirectory();
    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", config.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI gui;
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto samples = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    output.createDirectory();

    bool ok = true;
    {
        PellowickAudioProcessor processor;
        PluginEditor editor (processor);
        ok = writeSnapshot (editor, output.getChildFile ("window-welcome.png")) && ok;

        editor.loadFolder (samples);
        // One Randomize, so that Back has a kit to go back to; its flash ends at once, as it
        // does half a second later.
        const auto randomize = [&editor]
        {
            editor.randomizePads();
            for (auto& tile : editor.pads)
                tile->timerCallback();
        };
        randomize();
        // Two pads locked from their padlocks, as a user would: both tile colours show, and
        // so do the kit's edited mark and the notice.
        for (int pad : { 1, 6 })
        {
            auto& tile = *editor.pads[(size_t) pad];
            const juce::Point<float> padlock ((float) tile.getWidth() - 28.0f, 30.0f);
            const auto now = juce::Time::getCurrentTime();
            tile.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), padlock,
                                              juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                              &tile, &tile, now, padlock, now, 1, false));
        }
        ok = writeSnapshot (editor, output.getChildFile ("window-loaded.png")) && ok;

        // Keep Roles on, and dealt again: every unlocked pad keeps its kind of sound.
        editor.dealing.toggleKeepRoles();
        randomize();
        ok = writeSnapshot (editor, output.getChildFile ("window-keep-roles.png")) && ok;

        // The delete confirmation as the kit browser opens it, drawn inside the window here
        // (the real one is a window of its own, centred over the plug-in's), so the picture
        // needs no display.
        editor.saveKitAs ("Groove");
        editor.noticeLabel.setVisible (false);
        auto dialog = editor.dialogLook.createDialog ("Delete Kit", "Are you sure you want to delete \"Groove\"? This cannot be undone.",
                                                      juce::MessageBoxIconType::WarningIcon, &editor);
        dialog->addButton ("Delete", 1);
        dialog->addButton ("Cancel", 0);
        editor.addChildComponent (*dialog);
        dialog->sendLookAndFeelChange(); // lays it out again inside the window
        dialog->setVisible (true);
        ok = writeSnapshot (editor, output.getChildFile ("window-delete-kit.png")) && ok;
        editor.removeChildComponent (dialog.get());

        // Deal by Role and Match Levels on, dealt again: each pad shows its role, and the
        // notice names a role the demo kit has no sound of.
        editor.dealing.toggleDealByRole();
        editor.dealing.toggleMatchLevels();
        randomize();
        ok = writeSnapshot (editor, output.getChildFile ("window-deal-by-role.png")) && ok;
    }

    {
        // A project saved with the same kit, reopened after its library moved: the project names
        // a place the files are no longer in (written as a musician's home folder would hold it).
        PellowickAudioProcessor original;
        original.loadSampleFolder (samples);
        original.padLocked[1] = original.padLocked[6] = true;
        juce::MemoryBlock saved;
        original.getStateInformation (saved);

        auto project = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        const auto oldPlace = "/home/anna/Music/Samples/" + samples.getFileName();
        const auto moved = [&] (const juce::var& path) { return path.toString().replace (samples.getFullPathName(), oldPlace); };
        project.setProperty ("sampleFolder", moved (project["sampleFolder"]), nullptr);
        for (auto pad : project)
            pad.setProperty ("samplePath", moved (pad["samplePath"]), nullptr);
        juce::MemoryOutputStream reopened;
        project.writeToStream (reopened);

        PellowickAudioProcessor processor;
        processor.setStateInformation (reopened.getData(), (int) reopened.getDataSize());
        PluginEditor editor (processor);
        ok = writeSnapshot (editor, output.getChildFile ("window-moved-library.png")) && ok;
    }

    config.deleteRecursively();
    std::cout << (ok ? "wrote " : "failed to write ") << output.getFullPathName() << "/window-*.png\n";
    return ok ? 0 : 1;
}
