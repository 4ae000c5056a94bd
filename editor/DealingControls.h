#pragma once

#include "roles/PadRoles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class PluginEditor;
class SharedBool;

/** What Zorvik adds to the window around dealing: Back and Forward through earlier kits (on
    the header's line), and the three switches of the left column: Keep Roles (each pad deals
    from its own folder), Deal by Role (each pad deals a file of its drum role; the two are
    exclusive, switching one on switches the other off) and Match Levels (each pad plays at a
    gain that brings its sample to a common loudness). While Deal by Role is on, each tile
    shows its pad's role in a small tag; a click on the tag, or a right-click on the tile,
    opens the menu of roles ("Any" included).

    The component covers the whole window, so its children sit at window coordinates, but
    takes no clicks itself: only its buttons do. The editor places it, shows it in the loaded
    look and calls update() whenever the processor may have changed under it. The switches
    talk to the processor directly; a switch marks the kit as edited (kits keep them) and says
    so in the notice. Back and Forward ask the editor to step, since that redraws the whole
    window. Message thread only. */
class DealingControls : public juce::Component
{
public:
    explicit DealingControls (PluginEditor& editor);
    ~DealingControls() override;

    /** Puts a role tag on each of the editor's tiles and takes their right-clicks while Deal by
        Role is on; then update(). Called once the tiles exist. */
    void attachToTiles();

    /** Every switch, the history arrows and the role tags, from the processor. */
    void update();
    void updateHistoryButtons();

    void toggleKeepRoles();
    void toggleDealByRole();
    void toggleMatchLevels();

    /** The menu of roles for a pad, its current choice ticked. Item ids: roleItem (role) for
        a role, anyItem for "Any". */
    juce::PopupMenu roleMenu (int padIndex) const;
    void showRoleMenu (int padIndex);
    /** What a menu pick does: the pad's role becomes the choice. */
    void chooseRole (int padIndex, PadRoles::Choice role);

    static constexpr int anyItem = 100;
    static int roleItem (Role role) { return 1 + (int) role; }

    void resized() override;

    juce::ImageButton backButton;
    juce::ImageButton forwardButton;
    juce::ImageButton keepRolesButton;
    juce::Label keepRolesLabel;
    juce::ImageButton dealByRoleButton;
    juce::Label dealByRoleLabel;
    juce::ImageButton matchLevelsButton;
    juce::Label matchLevelsLabel;

    /** The small role tag on a tile, shown while Deal by Role is on. */
    class RoleTag : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        std::function<void()> onClick;
        void setRole (PadRoles::Choice role);
        const juce::String& text() const noexcept { return shown; }
        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
    private:
        juce::String shown;
    };
    std::array<RoleTag, 12> roleTags;

    /** A role tag's place in its tile: the bottom right corner, beside the note name. */
    static juce::Rectangle<int> tagBounds (juce::Rectangle<int> tile);
    static constexpr int tileSize = 192;

private:
    PluginEditor& editor;
    void switchButton (juce::ImageButton& button, bool on);
    /** Flips a mode (switching the other one off when given and this one goes on), redraws,
        marks the kit edited and says "<name> on" or "<name> off". */
    void toggle (SharedBool& mode, SharedBool* switchedOff, const juce::String& name);
    void updateRoleTags();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DealingControls)
};
