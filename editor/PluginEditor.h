#pragma once

#include "DealingControls.h"
#include "DialogLookAndFeel.h"
#include "EditorPictures.h"
#include "KitComboBox.h"
#include "MissingSamplesNotice.h"
#include "RoleProgressStrip.h"
#include "PadComponent.h"
#include "WindowKeyListener.h"
#include "kits/KitSnapshot.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** Zorvik's window: a fixed 1088 x 800 editor with a welcome look (drop zone) before the
    first sample folder and a loaded look (pad grid, left-column controls, kit browser) after.

    The editor keeps nothing that outlives it: each new editor rebuilds its look from the
    processor, and the kit name it shows starts at "untitled kit". Everything here runs on the
    message thread. Dialogs and the folder chooser are closed when the editor goes, and their
    callbacks test a safe pointer, so a late result never touches a destroyed editor.

    The controls and the editor state are public so tests and the screenshot tool can look at
    them; only the editor's own operations change them.

    The operations are spread over several files by concern: PluginEditor.cpp (construction,
    layout, painting, timer), FolderLoading.cpp, GlobalPadControls.cpp, KitFileActions.cpp
    (kit files), KitBrowser.cpp (the kit drop-down and its dialogs), KitHistoryControls.cpp
    (Back and Forward through earlier kits) and MissingSampleControls.cpp (the notice of
    missing files and "Locate folder…"). DealingControls is a component of its own: the
    Back and Forward buttons, the Keep Roles, Deal by Role and Match Levels switches and the
    pads' role tags and menus. The kit model they use (file format, names, kits
    folder, applying a kit) lives in kits/, which knows nothing of the window.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::Timer,
                     public juce::FileDragAndDropTarget
{
public:
    explicit PluginEditor (PellowickAudioProcessor& p);
    ~PluginEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //== window (PluginEditor.cpp) =============================================
    void updateLockAllButton();
    void updateLockAllLabel();
    /** Shows noticeLabel with a short account of what just happened, for 30 timer ticks. */
    void showNotice (const juce::String& message);

    //== sample folder (FolderLoading.cpp) =====================================
    /** Opens the native folder dialog; a chosen folder goes to loadFolder. Returns at once. */
    void launchFolderChooser();
    /** Hands a folder to the processor and switches to the loaded look. A folder without a
        single audio file is not handed over: the status line says so and nothing changes. */
    void loadFolder (const juce::File& folder);
    void showSampleCount (int count);
    /** Shows the status line at the bottom with a message, for 90 timer ticks. It is there
        in both looks, so it carries what folder loading has to say. */
    void showStatus (const juce::String& message);

    //== missing samples (MissingSampleControls.cpp) ===========================
    /** Shows the notice under the grid for the pads whose files are missing (hidden when
        none is, or in the welcome look). */
    void updateMissingNotice();
    /** "Locate folder…": opens the native folder dialog at the nearest folder that still
        exists of the one looked for; a chosen folder goes to relocateLibrary. */
    void launchLocateChooser();
    /** Points the missing pads at a folder: the processor makes it the sample folder, scans
        it without dealing and loads every missing pad it finds there. The status line says
        how many were found; a folder without samples changes nothing and says so. */
    void relocateLibrary (const juce::File& folder);

    //== global pad controls (GlobalPadControls.cpp) ===========================
    /** Deals every unlocked pad anew. The notice counts the pads whose sample changed; a deal
        that changed nothing says so and leaves the kit unmarked. */
    void randomizePads();
    void lockAllPads();
    void padLockChanged (int padIndex, bool locked);
    void triggerPadFromTile (int padIndex);

    //== earlier kits (KitHistoryControls.cpp) =================================
    /** Goes back to the kit before the last change of the pads as a whole (Randomize, a
        folder load, a kit pick, a host's restore), or forward again, restoring its folder,
        files, locks, Keep Roles mode and the kit name shown with its edited mark, without a
        deal. Nothing when there is nowhere to go. */
    void stepBack();
    void stepForward();
    /** Ctrl+Z steps back and Ctrl+Shift+Z forward while the window has the keyboard focus;
        true when the key was used. With nowhere to go the key is left to the host. */
    bool historyKeyPressed (const juce::KeyPress& key);
    /** Keeps the kit that a change of the pads as a whole has just replaced, for Back. */
    void recordKitChange (const KitSnapshot& replaced);
    /** The pads as KitApplier::snapshot gives them, with the kit name shown and its mark. */
    KitSnapshot currentKitSnapshot() const;

    //== changes the window did not make (OutsideChanges.cpp) ==================
    /** Called by the timer: when the processor's change count moved past the window's own
        changes (a host restored a state), redraws everything from the processor, shows
        "untitled kit" and keeps the kit shown before for Back. */
    void followOutsideChanges();
    /** Notes that the pads as they are now were drawn by the window itself; every operation
        of the window that changes the kit calls it once done. */
    void adoptOwnPadChanges();
    /** Tiles, locks, Keep Roles, the missing-samples notice, the folder and the look, all
        from the processor. */
    void redrawFromProcessor();

    //== kit files (KitFileActions.cpp) ===================================
    juce::File getKitsFolder() const;
    /** Writes the current pads as the named kit. False when the file could not be written. */
    bool writeKitFile (const juce::String& kitName);
    /** Reads the named kit and applies it to the processor and the tiles. False, with nothing
        changed, when the file is missing, too large, too deeply nested or not a JSON object. */
    bool applyKitFile (const juce::String& kitName);

    //== kit browser (KitBrowser.cpp) =====================================
    /** Lists the kits folder into the drop-down and shows "untitled kit". Sends no change
        notification, so a refresh never loads a kit. */
    void refreshKitList();
    void loadKitFromFile (const juce::String& kitName);
    /** Writes the current kit and refreshes the list. False when the write failed. */
    bool saveKitToFile();
    void saveKitAs (const juce::String& kitName);
    void markKitEdited();
    /** Shows a kit name (the empty name: "untitled kit") with or without the edited mark. */
    void showKitName (const juce::String& kitName, bool edited);
    void kitSelectionChanged();
    void promptForKitName();
    /** The name prompt's answer, without spaces at its ends: refused with a notice (an empty
        or reserved name too), saved, or sent to the overwrite confirmation. */
    void kitNameEntered (const juce::String& typedName);
    void confirmOverwrite (const juce::String& kitName);
    /** Asks before deleting the current kit's file; with no saved kit shown, a notice says so. */
    void confirmDelete();
    /** Deletes a kit's file and shows "untitled kit"; when the file stays, says "Could not
        delete kit" and leaves the list and the shown kit as they are. */
    void deleteKit (const juce::File& kitFile);
    /** The text the drop-down shows for the current kit: its name, marked once edited. */
    juce::String shownKitText() const;

    static constexpr int windowWidth = 1088;
    static constexpr int windowHeight = 800;
    static constexpr int timerIntervalMs = 33;
    static constexpr int noticeTicksShown = 30;
    static constexpr int statusTicksShown = 90;

    PellowickAudioProcessor& processorRef;
    EditorPictures pictures;
    std::array<std::unique_ptr<PadComponent>, PellowickAudioProcessor::numPads> pads;
    juce::ImageButton randomizeButton;
    juce::ImageButton lockAllButton;
    juce::ImageButton loadButton;
    juce::Label titleLabel;
    juce::Label headerInfoLabel;
    juce::Image logoImage;
    juce::Image globalLockedImage;
    juce::Image globalUnlockedImage;
    juce::Label centreMessageLabel;
    juce::Label noticeLabel;
    int noticeTicks = 0;
    juce::Label statusLabel;
    int statusTicks = 0;
    juce::Label randomizeLabel;
    juce::Label lockAllLabel;
    juce::Label loadLabel;
    juce::ImageButton dropZoneButton;
    juce::Label welcomeLabel;
    juce::Label subfoldersLabel;
    juce::Label formatsLabel;
    juce::ImageButton saveKitButton;
    juce::ImageButton deleteKitButton;
    KitComboBox kitComboBox;
    std::array<int, PellowickAudioProcessor::numPads> lastHitCounts {};
    juce::String currentKitName { "untitled kit" };
    bool kitEdited = false;
    /** The processor's change count after the window's last own change, and the kit it
        showed then. */
    unsigned seenPadChanges = 0;
    KitSnapshot shownKit;
    /** Under the grid: how many pads are missing, and "Locate folder…". */
    MissingSamplesNotice missingNotice;
    /** At the window's foot while a long analysis of the library's sounds runs. */
    RoleProgressStrip roleProgress { [this]
    {
        const auto p = processorRef.roleAnalysis->progress (processorRef.sampleFolder);
        return RoleProgressStrip::Progress { p.heard, p.total };
    } };

    /** The open folder dialog, if any; destroying it closes the dialog without a result. */
    std::unique_ptr<juce::FileChooser> folderChooser;
    /** The look of the kit dialogs, which are centred over this window. */
    DialogLookAndFeel dialogLook;
    /** The open kit dialog, if any; closed with the editor. */
    juce::Component::SafePointer<juce::Component> openDialog;

    /** Shows the tiles' tooltips (the sample's whole file name and folder) inside the window. */
    juce::TooltipWindow tooltipWindow { this, 700 };

    /** Back and Forward, Keep Roles, Deal by Role, Match Levels and the pads' role tags. */
    DealingControls dealing { *this };
    /** Ctrl+Z and Ctrl+Shift+Z anywhere in the window, without taking the host's focus. */
    WindowKeyListener windowKeys { *this, [this] (const juce::KeyPress& key) { return historyKeyPressed (key); } };

private:
    void addPadTiles();
    void setUpControls();
    void addMissingNotice();
    /** Opens the native folder dialog titled `title` at `start`, owned by folderChooser (so
        closing the window, or opening another dialog, closes it without a result); a chosen
        folder goes to onChosen, if the window is still open. Returns at once. */
    void launchFolderDialog (const juce::String& title, const juce::File& start,
                             void (PluginEditor::*onChosen) (const juce::File&));
    void applyLook();
    /** Gives every tile its pad's lock flag and sample from the processor. */
    void showTileStates();
    /** Gives a tile its pad's sample name and, for its tooltip, the sample's path. */
    void showTileSample (size_t padIndex);
    bool someUnlocked() const;
    /** True when a file is a pad's sample on its way out of the window, which the window
        does not take back (an unconfirmed drag can only ever hold up that one file). */
    bool isPadSampleBeingDraggedOut (const juce::String& path) const;
    void stepThroughKits (bool back);
    void closeOpenDialogs();
    /** A warning with a confirm button and "Cancel"; onConfirm runs only after the confirm
        button, and only while the editor exists. The dialog closes with the editor. */
    void askToConfirm (const juce::String& title, const juce::String& message,
                       const juce::String& confirmButtonText, std::function<void (PluginEditor&)> onConfirm);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
