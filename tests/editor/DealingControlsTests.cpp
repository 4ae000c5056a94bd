// The dealing switches and the pads' roles in the window: where everything sits (the Parts'
// controls, Back, Forward and Keep Roles where they always were), Deal by Role and Keep Roles
// taking turns, Match Levels, the role tags and menu, a right-click with the mode off, and the
// notice for roles the library lacks.

#include "support/EditorTestSupport.h"

namespace
{
using Components = std::vector<juce::Component*>;

juce::Rectangle<int> inWindow (PluginEditor& e, juce::Component& c)
{
    return e.getLocalArea (&c, c.getLocalBounds());
}

/** A flat folder whose silent files only their names sort: two kicks, a snare, a tom and a
    file whose name says nothing. */
juce::File namedLibrary (const TestAudio::TempFolder& temp)
{
    for (auto name : { "kick_1", "kick_2", "snare_1", "tom_1", "thing_1" })
        TestAudio::writeConstant (temp / "Unsorted" / (juce::String (name) + ".wav"), 64, 0.0f);
    return temp / "Unsorted";
}

/** A window on a folder of that library. */
class DealingWindow : public ::testing::Test
{
protected:
    TestAudio::TempFolder temp;
    EditorTest::Window w;

    void SetUp() override { w.processor.loadSampleFolder (namedLibrary (temp)); }
};

TEST_F (DealingWindow, EverythingSitsWhereItWasAndTheNewSwitchesOverlapNothing)
{
    auto& e = w.open();
    auto& d = e.dealing;

    EXPECT_EQ (d.getBounds(), e.getLocalBounds());
    const std::pair<juce::Component*, juce::Rectangle<int>> unmoved[] = {
        { &d.backButton, { 48, 32, 24, 24 } },     { &d.forwardButton, { 88, 32, 24, 24 } },
        { &d.keepRolesButton, { 64, 478, 32, 18 } }, { &d.keepRolesLabel, { 30, 498, 100, 20 } },
    };
    for (const auto& [c, bounds] : unmoved)
        EXPECT_EQ (inWindow (e, *c), bounds);

    Components parts { &e.loadButton, &e.loadLabel, &e.randomizeButton, &e.randomizeLabel, &e.lockAllButton,
                       &e.lockAllLabel, &e.titleLabel, &e.kitComboBox, &e.saveKitButton, &e.deleteKitButton,
                       &e.noticeLabel, &e.statusLabel, &d.backButton, &d.forwardButton, &d.keepRolesButton, &d.keepRolesLabel };
    for (auto& tile : e.pads)
        parts.push_back (tile.get());
    for (auto* added : Components { &d.dealByRoleButton, &d.dealByRoleLabel, &d.matchLevelsButton, &d.matchLevelsLabel })
    {
        EXPECT_TRUE (added->isVisible() && d.isVisible());
        auto* tip = dynamic_cast<juce::TooltipClient*> (added);
        EXPECT_TRUE (tip != nullptr && tip->getTooltip().isNotEmpty());
        for (auto* part : parts)
            EXPECT_FALSE (inWindow (e, *added).intersects (e.getLocalArea (part, part->getLocalBounds())))
                << inWindow (e, *added).toString() << " overlaps " << part->getBounds().toString();
    }

    // The component over the window takes no click of its own: the Parts' controls under it
    // are still what the pointer finds.
    e.setVisible (true);
    EXPECT_EQ (e.getComponentAt (80, 416), &e.randomizeButton);
    EXPECT_EQ (e.getComponentAt (200, 150), e.pads[0].get());
}

TEST_F (DealingWindow, DealByRoleAndKeepRolesTakeTurnsAndMatchLevelsIsItsOwn)
{
    auto& e = w.open();
    auto& d = e.dealing;
    auto& p = w.processor;

    struct Step { juce::ImageButton& button; bool keepRoles, dealByRole, matchLevels; const char* notice; };
    const Step steps[] = {
        { d.keepRolesButton, true, false, false, "Keep Roles on" },
        { d.dealByRoleButton, false, true, false, "Deal by Role on" },
        { d.keepRolesButton, true, false, false, "Keep Roles on" },
        { d.dealByRoleButton, false, true, false, "Deal by Role on" },
        { d.matchLevelsButton, false, true, true, "Match Levels on" },
        { d.dealByRoleButton, false, false, true, "Deal by Role off" },
        { d.matchLevelsButton, false, false, false, "Match Levels off" },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.notice);
        s.button.triggerClick();
        EditorTest::dispatchPendingMessages();
        EXPECT_EQ ((bool) p.keepRoles, s.keepRoles);
        EXPECT_EQ ((bool) p.dealByRole, s.dealByRole);
        EXPECT_EQ ((bool) p.matchLevels, s.matchLevels);
        EXPECT_EQ (d.keepRolesButton.getToggleState(), s.keepRoles);
        EXPECT_EQ (d.dealByRoleButton.getToggleState(), s.dealByRole);
        EXPECT_EQ (d.matchLevelsButton.getToggleState(), s.matchLevels);
        EXPECT_TRUE (d.dealByRoleButton.getNormalImage() == (s.dealByRole ? e.pictures.keepRolesOn : e.pictures.keepRolesOff));
        for (auto& tag : d.roleTags)
            EXPECT_EQ (tag.isVisible(), s.dealByRole) << "the role tags show while the mode is on";
        EXPECT_EQ (e.noticeLabel.getText(), s.notice);
        EXPECT_EQ (e.kitComboBox.getText(), "untitled kit (Edited)");
    }

    // A window opened on an instance whose modes are on shows them.
    p.dealByRole = true;
    p.matchLevels = true;
    EditorTest::Window other;
    other.processor.dealByRole = true;
    auto& reopened = other.open();
    EXPECT_TRUE (reopened.dealing.dealByRoleButton.getToggleState());
    EXPECT_TRUE (reopened.dealing.roleTags[0].isVisible());
}

TEST_F (DealingWindow, APadsRoleIsChosenFromItsMenuAndShownOnItsTile)
{
    w.processor.dealByRole = true;
    for (size_t i = 0; i < 12; ++i)
    {
        w.processor.padLocked[i] = i != 3; // only the pad whose role changes is dealt below,
        if (i != 3)
            w.processor.samplePaths[i] = {}; // and no other pad holds the file it will get
    }
    auto& e = w.open();
    auto& d = e.dealing;

    EXPECT_EQ (d.roleTags[0].text(), "Kick");
    EXPECT_EQ (d.roleTags[6].text(), "Closed Hat");
    EXPECT_EQ (d.roleTags[3].getParentComponent(), e.pads[3].get());
    EXPECT_TRUE (d.roleTags[3].getTooltip().isNotEmpty());

    // The menu: every known role, the default one marked, then "Any"; the current one ticked.
    juce::StringArray items;
    int ticked = 0;
    const auto menu = d.roleMenu (3);
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        if (it.getItem().itemID != 0)
            items.add (it.getItem().text);
        if (it.getItem().isTicked)
            ticked = it.getItem().itemID;
    }
    EXPECT_EQ (items.size(), 11);
    EXPECT_TRUE (items.contains ("Clap (General MIDI)"));
    EXPECT_EQ (items[items.size() - 1], "Any");
    EXPECT_EQ (ticked, DealingControls::roleItem (Role::clap));

    d.chooseRole (3, Role::ride);
    EXPECT_EQ (w.processor.padRole (3), PadRoles::Choice (Role::ride));
    EXPECT_EQ (d.roleTags[3].text(), "Ride");
    EXPECT_EQ (e.noticeLabel.getText(), "Pad D#: Ride");
    EXPECT_EQ (e.kitComboBox.getText(), "untitled kit (Edited)");

    // The library has no ride: Randomize says so, and deals that pad a file no name sorts.
    e.randomizePads();
    EXPECT_TRUE (e.noticeLabel.getText().endsWith ("; No rides in this folder")) << e.noticeLabel.getText();
    EXPECT_TRUE (w.processor.samplePaths[3].endsWith ("thing_1.wav"));

    d.chooseRole (3, std::nullopt);
    EXPECT_EQ (d.roleTags[3].text(), "Any");
    EXPECT_FALSE (w.processor.padRole (3).has_value());
}

TEST_F (DealingWindow, ARightClickOnATileIsAnOrdinaryClickWhileTheModeIsOff)
{
    auto& e = w.open();
    auto& tile = *e.pads[2];

    const auto before = w.processor.hitCounters[2].load();
    tile.mouseDown (EditorTest::mouseEventAt (tile, { 96, 120 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (w.processor.hitCounters[2].load(), before + 1) << "the pad played, as it always did";
    ASSERT_TRUE (tile.onPopupMenu != nullptr);
    EXPECT_FALSE (tile.onPopupMenu()) << "no menu while Deal by Role is off";
}
}
