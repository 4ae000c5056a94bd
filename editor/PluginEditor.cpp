/*
 * Builds the plug-in window from the processor's state and keeps it in step with it. The
 * constructor creates the tiles and controls, then applyLook picks the welcome look (drop zone) or
 * the loaded look (grid, side controls, kit browser) from processorRef.folderLoaded, and resized
 * places everything at fixed window coordinates. A 33 ms timer hides the notice and status lines
 * once their time is up, picks up changes the window did not make, and flashes each tile whose hit
 * counter moved since the last tick. Tiles and buttons call back into editor operations through
 * lambdas capturing this, so they must not outlive the editor.
 */
#include "PluginEditor.h"

#include "NoteNames.h"

#include "ControlStyle.h"

namespace
{
    const juce::Colour background { 0xff050d04 };
}

// logoImage and the two global lock images are copied from pictures, which the header declares
// before them and so is built first; moving those fields above pictures would copy from an unbuilt
// member.
PluginEditor::PluginEditor (PellowickAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      pictures (EditorPictures::decode()),
      logoImage (pictures.logo),
      globalLockedImage (pictures.globalLocked),
      globalUnlockedImage (pictures.globalUnlocked)
{
    // The tiles come first because applyLook and setSize both dereference every entry of pads.
    addPadTiles();
    setUpControls();
    addMissingNotice();
    // Added hidden; the strip shows itself from its own timer while a long analysis runs.
    addChildComponent (roleProgress);
    applyLook();

    // Tooltips drawn inside the window, as a plug-in's must be, in the window's colours.
    tooltipWindow.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff161616));
    tooltipWindow.setColour (juce::TooltipWindow::textColourId, juce::Colours::white);
    tooltipWindow.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff444444));

    // The existence check keeps a folder deleted since the last session from being named; the
    // caption then stays "Load Samples".
    if (processorRef.folderLoaded && processorRef.sampleFolder.exists())
        loadLabel.setText (processorRef.sampleFolder.getFileName(), juce::dontSendNotification);

    // Hits from before the window opened are not flashed: only those from now on.
    for (size_t i = 0; i < lastHitCounts.size(); ++i)
        lastHitCounts[i] = processorRef.hitCounters[i].load (std::memory_order_relaxed);
    // Records the pads as they are now as the window's own, so the first timer tick does not take
    // the current state for a host's restore.
    adoptOwnPadChanges();

    setSize (windowWidth, windowHeight);
    // Started last, so the first tick finds every child and lastHitCounts already set.
    startTimer (timerIntervalMs);
}

PluginEditor::~PluginEditor()
{
    // Dialogs go before the tiles, so no dialog result can reach a tile being torn down.
    closeOpenDialogs();
    // The tiles are destroyed here, while every other member still exists, rather than in reverse
    // declaration order.
    for (auto& tile : pads)
        tile.reset();
}

void PluginEditor::closeOpenDialogs()
{
    folderChooser.reset();
    // The SafePointer is null once the dialog has gone by itself, so only a dialog still open is
    // deleted.
    if (auto* dialog = openDialog.getComponent())
        delete dialog;
}

void PluginEditor::addPadTiles()
{
    for (int i = 0; i < PellowickAudioProcessor::numPads; ++i)
    {
        auto& tile = pads[(size_t) i];
        tile = std::make_unique<PadComponent> (pictures.pad, pictures.padChange, pictures.padLocked,
                                               pictures.padLockedHit, pictures.padUnlockedHit,
                                               pictures.unlockedIcon, pictures.lockedIcon, noteNameOfPad (i));
        addAndMakeVisible (*tile);
        tile->setLocked (processorRef.padLocked[(size_t) i]);
        // The index is captured by value, so each tile reports its own pad.
        tile->onTrigger = [this, i] { triggerPadFromTile (i); };
        tile->onLockChanged = [this, i] (bool locked) { padLockChanged (i, locked); };
    }
}

void PluginEditor::setUpControls()
{
    ControlStyle::imageButton (randomizeButton, pictures.refresh);
    randomizeButton.onClick = [this] { randomizePads(); };
    addAndMakeVisible (randomizeButton);

    // Both the image here and the caption set further down depend on someUnlocked; every lock
    // change has to refresh both.
    updateLockAllButton();
    lockAllButton.onClick = [this] { lockAllPads(); };
    addAndMakeVisible (lockAllButton);

    ControlStyle::imageButton (loadButton, pictures.load);
    // The Load button and the drop zone open the same dialog, so both looks reach folder loading.
    loadButton.onClick = [this] { launchFolderChooser(); };
    addAndMakeVisible (loadButton);

    ControlStyle::imageButton (dropZoneButton, pictures.dragZone);
    dropZoneButton.onClick = [this] { launchFolderChooser(); };
    addAndMakeVisible (dropZoneButton);

    welcomeLabel.setText ("WELCOME TO ZORVIK V1.1.0", juce::dontSendNotification);
    subfoldersLabel.setText ("ALL SUBFOLDERS WILL BE SCANNED AUTOMATICALLY", juce::dontSendNotification);
    formatsLabel.setText ("SUPPORTS: WAV, AIFF, MP3, FLAC", juce::dontSendNotification);
    for (auto* label : { &welcomeLabel, &subfoldersLabel, &formatsLabel })
    {
        ControlStyle::label (*label, juce::Justification::centred);
        addAndMakeVisible (*label);
    }

    kitComboBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff161616));
    kitComboBox.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    kitComboBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff444444));
    kitComboBox.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    kitComboBox.onChange = [this] { kitSelectionChanged(); };
    addAndMakeVisible (kitComboBox);

    ControlStyle::imageButton (saveKitButton, pictures.save);
    saveKitButton.onClick = [this] { promptForKitName(); };
    addAndMakeVisible (saveKitButton);
    ControlStyle::imageButton (deleteKitButton, pictures.trash);
    deleteKitButton.onClick = [this] { confirmDelete(); };
    addAndMakeVisible (deleteKitButton);

    // Sends no change notification, so building the window never loads a kit.
    refreshKitList();

    titleLabel.setText ("Zorvik v1.1.0", juce::dontSendNotification);
    ControlStyle::label (titleLabel, juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    ControlStyle::label (headerInfoLabel, juce::Justification::centredRight);
    addAndMakeVisible (headerInfoLabel);

    ControlStyle::label (centreMessageLabel, juce::Justification::centred, 24.0f);
    centreMessageLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (centreMessageLabel);

    ControlStyle::label (noticeLabel, juce::Justification::centredRight);
    addAndMakeVisible (noticeLabel);

    ControlStyle::label (statusLabel, juce::Justification::centred);
    addAndMakeVisible (statusLabel);

    randomizeLabel.setText ("Randomize", juce::dontSendNotification);
    loadLabel.setText ("Load Samples", juce::dontSendNotification);
    updateLockAllLabel();
    for (auto* label : { &randomizeLabel, &lockAllLabel, &loadLabel })
    {
        ControlStyle::label (*label, juce::Justification::centred);
        addAndMakeVisible (*label);
    }

    // Back and Forward and the dealing switches: a component of their own, over the window.
    dealing.attachToTiles();
    addAndMakeVisible (dealing);
}

void PluginEditor::applyLook()
{
    const bool loaded = processorRef.folderLoaded;

    // In the welcome look the tiles are only hidden: their sample names are not refreshed until a
    // folder is loaded.
    for (int i = 0; i < PellowickAudioProcessor::numPads; ++i)
    {
        auto& tile = *pads[(size_t) i];
        tile.setVisible (loaded);
        if (loaded)
            showTileSample ((size_t) i);
    }

    for (auto* c : std::initializer_list<juce::Component*> { &randomizeButton, &randomizeLabel, &lockAllButton,
                                                             &lockAllLabel, &loadButton, &loadLabel, &titleLabel,
                                                             &headerInfoLabel, &kitComboBox, &saveKitButton,
                                                             &deleteKitButton, &noticeLabel, &dealing })
        c->setVisible (loaded);

    for (auto* c : std::initializer_list<juce::Component*> { &dropZoneButton, &welcomeLabel, &subfoldersLabel, &formatsLabel })
        c->setVisible (! loaded);

    // The status line shows in both looks; the timer hides it after 90 ticks, about 3 s at 33 ms.
    statusLabel.setVisible (true);
    centreMessageLabel.setVisible (true);
    updateMissingNotice();
}

void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // The welcome look is only the background colour and its child components.
    if (! processorRef.folderLoaded)
        return;

    g.setOpacity (1.0f);
    // The whole logo is scaled into a 40 x 24 box at (984, 32), the right end of the header row.
    g.drawImage (logoImage, 984, 32, 40, 24, 0, 0, logoImage.getWidth(), logoImage.getHeight());
}

void PluginEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // Four columns with a 224 px pitch and 192 px tiles leave 32 px gaps; pad 5 lands at (384,
    // 320). The grid spans x = 160 to 1024, the 864 px used by the notice and progress strip
    // below.
    for (int i = 0; i < PellowickAudioProcessor::numPads; ++i)
        pads[(size_t) i]->setBounds (160 + 224 * (i % 4), 96 + 224 * (i / 4), 192, 192);

    titleLabel.setBounds (160, 32, 200, 20);
    kitComboBox.setBounds (384, 32, 352, 24);
    saveKitButton.setBounds (744, 32, 24, 24);
    deleteKitButton.setBounds (776, 32, 21, 24);
    // Ends short of the logo (984) so a notice never runs under it, and shares the
    // drop-down's centre line.
    noticeLabel.setBounds (800, 34, 176, 20);
    headerInfoLabel.setBounds (874, 32, 150, 20);

    // The left column shares the centre line x = 80; the folder caption is wider than the
    // other two so a folder name fits.
    loadButton.setBounds (64, 176, 32, 32);
    loadLabel.setBounds (8, 212, 144, 20);
    randomizeButton.setBounds (64, 398, 32, 37);
    randomizeLabel.setBounds (30, 439, 100, 20);
    lockAllButton.setBounds (64, 619, 32, 43);
    lockAllLabel.setBounds (30, 666, 100, 20);

    // Back and Forward and the dealing switches place themselves at window coordinates.
    dealing.setBounds (getLocalBounds());

    centreMessageLabel.setBounds (292, 396, 600, 40);

    const int a = (h - 256) / 2;
    dropZoneButton.setBounds ((w - 400) / 2, a, 400, 256);
    welcomeLabel.setBounds ((w - 600) / 2, a - 52, 600, 20);
    subfoldersLabel.setBounds ((w - 600) / 2, a + 288, 600, 20);
    formatsLabel.setBounds ((w - 600) / 2, a + 316, 600, 20);
    statusLabel.setBounds ((w - 300) / 2, h - 48, 300, 20);
    // Under the grid, across its width, its text on the status line's row.
    missingNotice.setBounds (160, h - 54, 864, 32);
    // At the very foot, under everything, while the library's sounds are heard.
    roleProgress.setBounds (160, h - RoleProgressStrip::height - 4, 864, RoleProgressStrip::height);
}

void PluginEditor::timerCallback()
{
    // Ticks are counted only while the label shows; showNotice resets the count, so each message
    // gets the full 30 ticks, about 1 s.
    if (noticeLabel.isVisible() && ++noticeTicks >= noticeTicksShown)
    {
        noticeLabel.setVisible (false);
        noticeTicks = 0;
    }

    if (statusLabel.isVisible() && ++statusTicks >= statusTicksShown)
    {
        statusLabel.setVisible (false);
        statusTicks = 0;
        // The notice's text shares the status line's row, so it comes back only once the status
        // line has gone.
        missingNotice.setTextHidden (false);
    }

    followOutsideChanges();

    // The counters only ever grow; a changed value means at least one hit since the last tick.
    for (size_t i = 0; i < pads.size(); ++i)
    {
        // Several hits between two ticks give a single flash, since only a change of value is
        // looked for.
        const int count = processorRef.hitCounters[i].load (std::memory_order_relaxed);
        if (count != lastHitCounts[i])
        {
            pads[i]->flashHit();
            lastHitCounts[i] = count;
        }
    }
}

void PluginEditor::showTileStates()
{
    for (size_t i = 0; i < pads.size(); ++i)
    {
        pads[i]->setLocked (processorRef.padLocked[i]);
        showTileSample (i);
    }
    // Called after every tile is updated, so the notice counts missing pads from the new state.
    updateMissingNotice();
}

void PluginEditor::showTileSample (size_t padIndex)
{
    pads[padIndex]->setSampleName (processorRef.sampleNames[padIndex]);
    pads[padIndex]->setSamplePath (processorRef.samplePaths[padIndex]);
    pads[padIndex]->setMissing (processorRef.missingSamples.isMissing ((int) padIndex));
    pads[padIndex]->setRefused (processorRef.missingSamples.refusalOf ((int) padIndex));
}

bool PluginEditor::isPadSampleBeingDraggedOut (const juce::String& path) const
{
    for (auto& tile : pads)
        if (tile->isDraggingSampleOut() && juce::File (tile->sampleBeingDraggedOut()) == juce::File (path))
            return true;
    return false;
}

bool PluginEditor::someUnlocked() const
{
    // With every pad locked this is false: the button shows the locked image and the caption
    // offers "Unlock All".
    for (bool locked : processorRef.padLocked)
        if (! locked)
            return true;
    return false;
}

void PluginEditor::updateLockAllButton()
{
    ControlStyle::imageButton (lockAllButton, someUnlocked() ? globalUnlockedImage : globalLockedImage);
}

void PluginEditor::updateLockAllLabel()
{
    lockAllLabel.setText (someUnlocked() ? "Lock All" : "Unlock All", juce::dontSendNotification);
}

void PluginEditor::showNotice (const juce::String& message)
{
    noticeLabel.setText (message, juce::dontSendNotification);
    noticeTicks = 0;
    noticeLabel.setVisible (true);
}
