/*
 * Puts the history buttons, three mode switches and a role tag for each pad tile over the editor
 * window. Each switch flips a flag on the processor through toggle, which keeps Keep Roles and
 * Deal by Role from both being on. update() then redraws every control from the processor's state.
 * The tags are children of the editor's pad tiles, not of this component, so attachToTiles must
 * run after those tiles exist, and the destructor removes the tags again. Role menus open
 * asynchronously and act on the pad they were opened for.
 */
#include "DealingControls.h"

#include "ControlStyle.h"
#include "NoteNames.h"
#include "PluginEditor.h"
#include "kits/KitHistory.h"

namespace
{
    const juce::String keepRolesTip ("Keep Roles: Randomize deals each pad a sample from the folder its sample came from "
                                     "(for libraries sorted into Kicks, Snares, Hats... folders)");
    const juce::String dealByRoleTip ("Deal by Role: Randomize deals each pad a sound of its drum role, known from the "
                                      "sample's name and sound, as General MIDI drums expect (C kick, D snare, F# closed hat...). "
                                      "Right-click a pad to change its role");
    const juce::String matchLevelsTip ("Match Levels: every pad plays at a gain that brings its sample to the same loudness");

    constexpr float tagHeight = 13.0f;
}

DealingControls::DealingControls (PluginEditor& e) : editor (e)
{
    // The component itself lets clicks through to the window under it, while its children still
    // receive them.
    setInterceptsMouseClicks (false, true);

    backButton.onClick = [this] { editor.stepBack(); };
    backButton.setTooltip ("Back to the kit before (Ctrl+Z)");
    forwardButton.onClick = [this] { editor.stepForward(); };
    forwardButton.setTooltip ("Forward to the kit you stepped back from (Ctrl+Shift+Z)");

    // Each switch's button, label, text, tip and member-function pointer are bundled, so one loop
    // wires up all three switches.
    struct Switch { juce::ImageButton& button; juce::Label& label; const char* text; const juce::String& tip; void (DealingControls::*toggle)(); };
    for (auto s : { Switch { keepRolesButton, keepRolesLabel, "Keep Roles", keepRolesTip, &DealingControls::toggleKeepRoles },
                    Switch { dealByRoleButton, dealByRoleLabel, "Deal by Role", dealByRoleTip, &DealingControls::toggleDealByRole },
                    Switch { matchLevelsButton, matchLevelsLabel, "Match Levels", matchLevelsTip, &DealingControls::toggleMatchLevels } })
    {
        // The member pointer is captured by value because s is a copy that ends with the loop
        // iteration.
        s.button.onClick = [this, toggle = s.toggle] { (this->*toggle)(); };
        s.button.setTooltip (s.tip);
        s.label.setText (s.text, juce::dontSendNotification);
        s.label.setTooltip (s.tip);
        ControlStyle::label (s.label, juce::Justification::centred);
    }

    for (auto* c : std::initializer_list<juce::Component*> { &backButton, &forwardButton, &keepRolesButton, &keepRolesLabel,
                                                             &dealByRoleButton, &dealByRoleLabel, &matchLevelsButton, &matchLevelsLabel })
        addAndMakeVisible (c);
}

void DealingControls::attachToTiles()
{
    // Tag i is attached to editor.pads[i], so pads must hold at least as many tiles as there are
    // tags.
    for (int i = 0; i < (int) roleTags.size(); ++i)
    {
        auto& tag = roleTags[(size_t) i];
        tag.onClick = [this, i] { showRoleMenu (i); };
        auto& tile = *editor.pads[(size_t) i];
        tile.addChildComponent (tag);
        tag.setBounds (tagBounds ({ tileSize, tileSize }));
        // Returns whether the right-click was handled here. It returns false while Deal by Role is
        // off, leaving the click unhandled.
        tile.onPopupMenu = [this, i]
        {
            if (! editor.processorRef.dealByRole)
                return false;
            showRoleMenu (i);
            return true;
        };
    }

    // Called once the tags are in place, so their roles and visibility match the processor.
    update();
}

// The tags are members of this object but children of the tiles. Removing them keeps the tiles
// from holding pointers to destroyed components. A tag that was never attached has no parent and
// is skipped.
DealingControls::~DealingControls()
{
    for (size_t i = 0; i < roleTags.size(); ++i)
        if (auto* tile = roleTags[i].getParentComponent())
            tile->removeChildComponent (&roleTags[i]);
}

void DealingControls::resized()
{
    // Children at window coordinates. Back and Forward on the header's line about the left
    // column's centre line (x = 80); Match Levels between the folder and Randomize; Keep Roles
    // and Deal by Role under the Randomize they change.
    backButton.setBounds (48, 32, 24, 24);
    forwardButton.setBounds (88, 32, 24, 24);
    matchLevelsButton.setBounds (64, 290, 32, 18);
    matchLevelsLabel.setBounds (30, 310, 100, 20);
    keepRolesButton.setBounds (64, 478, 32, 18);
    keepRolesLabel.setBounds (30, 498, 100, 20);
    dealByRoleButton.setBounds (64, 534, 32, 18);
    dealByRoleLabel.setBounds (30, 554, 100, 20);
}

// For example, a tile at 0,0 sized 120 by 120 gives x = 120 - 12 - 96 = 12, y = 120 - 12 - 13 - 3
// = 92, width 96 and height 16.
juce::Rectangle<int> DealingControls::tagBounds (juce::Rectangle<int> tile)
{
    // The note name sits at the bottom left with a 12-pixel margin; the tag mirrors it.
    return { tile.getRight() - 12 - 96, tile.getBottom() - 12 - (int) tagHeight - 3, 96, (int) tagHeight + 3 };
}

void DealingControls::switchButton (juce::ImageButton& button, bool on)
{
    // All three switches use the Keep Roles on and off pictures.
    ControlStyle::imageButton (button, on ? editor.pictures.keepRolesOn : editor.pictures.keepRolesOff);
    // Without a notification, setting the state from the processor does not fire the button's
    // click handler.
    button.setToggleState (on, juce::dontSendNotification);
}

void DealingControls::update()
{
    auto& processor = editor.processorRef;
    switchButton (keepRolesButton, processor.keepRoles);
    switchButton (dealByRoleButton, processor.dealByRole);
    switchButton (matchLevelsButton, processor.matchLevels);
    updateHistoryButtons();
    updateRoleTags();
}

void DealingControls::updateHistoryButtons()
{
    const auto& history = KitHistory::of (editor.processorRef);
    ControlStyle::imageButton (backButton, editor.pictures.back, history.canStepBack());
    ControlStyle::imageButton (forwardButton, editor.pictures.forward, history.canStepForward());
}

void DealingControls::updateRoleTags()
{
    const bool shown = editor.processorRef.dealByRole;
    // The map is indexed by pad, in the same order as the tags.
    const auto roles = editor.processorRef.padRoleMap();
    for (size_t i = 0; i < roleTags.size(); ++i)
    {
        roleTags[i].setRole (roles[i]);
        roleTags[i].setVisible (shown);
    }
}

// Turning a mode on also turns off the one it conflicts with. For example, switching Keep Roles on
// while Deal by Role is on leaves only Keep Roles on. Turning a mode off touches nothing else.
// Match Levels passes no partner.
void DealingControls::toggle (SharedBool& mode, SharedBool* switchedOff, const juce::String& name)
{
    mode = ! mode;
    if (mode && switchedOff != nullptr)
        *switchedOff = false;
    update();
    editor.markKitEdited();
    editor.showNotice (name + (mode ? " on" : " off"));
}

void DealingControls::toggleKeepRoles()
{
    toggle (editor.processorRef.keepRoles, &editor.processorRef.dealByRole, "Keep Roles");
}

void DealingControls::toggleDealByRole()
{
    toggle (editor.processorRef.dealByRole, &editor.processorRef.keepRoles, "Deal by Role");
}

void DealingControls::toggleMatchLevels()
{
    toggle (editor.processorRef.matchLevels, nullptr, "Match Levels");
}

// The pad's current role is ticked, and Any is ticked when it has none. The role that is the pad's
// default is labelled General MIDI.
juce::PopupMenu DealingControls::roleMenu (int padIndex) const
{
    const auto current = editor.processorRef.padRole (padIndex);
    juce::PopupMenu menu;
    menu.addSectionHeader ("Pad " + noteNameOfPad (padIndex) + " deals");
    for (auto role : Roles::known)
    {
        auto text = PadRoles::label (role);
        if (PadRoles::defaults()[(size_t) padIndex] == PadRoles::Choice (role))
            text << " (General MIDI)";
        menu.addItem (roleItem (role), text, true, current == PadRoles::Choice (role));
    }
    menu.addSeparator();
    menu.addItem (anyItem, "Any", true, ! current.has_value());
    return menu;
}

void DealingControls::showRoleMenu (int padIndex)
{
    // The menu reports its result later, so the SafePointer drops the result if this component has
    // been deleted by then. A result of 0 means the menu was dismissed.
    juce::Component::SafePointer<DealingControls> self (this);
    roleMenu (padIndex).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (editor.pads[(size_t) padIndex].get()),
                                       [self, padIndex] (int result)
    {
        if (self == nullptr || result == 0)
            return;
        if (result == anyItem)
            self->chooseRole (padIndex, std::nullopt);
        else
            for (auto role : Roles::known)
                if (result == roleItem (role))
                    self->chooseRole (padIndex, role);
    });
}

// Choosing the role a pad already has returns early, so the kit is not marked edited and no notice
// is shown.
void DealingControls::chooseRole (int padIndex, PadRoles::Choice role)
{
    if (editor.processorRef.padRole (padIndex) == role)
        return;
    editor.processorRef.setPadRole (padIndex, role);
    updateRoleTags();
    editor.markKitEdited();
    editor.showNotice ("Pad " + noteNameOfPad (padIndex) + ": " + PadRoles::label (role));
}

void DealingControls::RoleTag::setRole (PadRoles::Choice role)
{
    // Comparing labels skips the tooltip update and repaint when the shown text would not change.
    const auto label = PadRoles::label (role);
    if (label == shown)
        return;
    shown = label;
    setTooltip ("Role: " + label + ". Click to choose the role this pad is dealt by");
    repaint();
}

void DealingControls::RoleTag::paint (juce::Graphics& g)
{
    // Discreet: small, grey, and dimmed further for "Any", so the sample name stays the tile's text.
    g.setColour (juce::Colour (0xff9a9a9a).withAlpha (shown == "Any" ? 0.6f : 0.9f));
    g.setFont (juce::Font (tagHeight));
    g.drawText (shown, getLocalBounds(), juce::Justification::bottomRight, false);
}

void DealingControls::RoleTag::mouseDown (const juce::MouseEvent&)
{
    // Before attachToTiles sets onClick, a click does nothing.
    if (onClick)
        onClick();
}
