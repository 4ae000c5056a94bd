// The deal-by-role rule on its own: which pool files a pad of a role may get, the order of the
// toms, the notice for missing roles, and the pad-role map's text form.

#include "roles/PadRoles.h"
#include "roles/RoleDeal.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Known = RoleDeal::Known;

// Pool position i holds the role known for file i, and the lambda tells candidates whether a
// position is free. The cases trace the fallback order: free files of the role, then any file of
// the role once all are taken, then free files of unknown role, then nothing. roleMissing holds
// for exactly the last two.
TEST (RoleDeal, CandidatesByRoleThenUnknownThenNothing)
{
    // Positions: 0 kick, 1 kick, 2 snare, 3 unknown, 4 unknown, 5 tom.
    const std::vector<Known> pool { { Role::kick }, { Role::kick }, { Role::snare },
                                    { Role::unknown }, { Role::unknown }, { Role::tom } };
    struct Case
    {
        const char* name;
        Role wanted;
        std::set<int> taken;           // positions other pads play
        std::vector<int> expected;
        RoleDeal::Source source;
    };
    const Case cases[] = {
        { "role with spare files: the free ones", Role::kick, { 0 }, { 1 }, RoleDeal::Source::role },
        { "role with every file free", Role::kick, {}, { 0, 1 }, RoleDeal::Source::role },
        { "role exhausted: any file of the role again", Role::snare, { 2 }, { 2 }, RoleDeal::Source::roleRepeated },
        { "role absent: free files of unknown role", Role::ride, { 3 }, { 4 }, RoleDeal::Source::unknownFiles },
        { "role absent, unknown files taken: the whole pool's turn", Role::ride, { 3, 4 }, {}, RoleDeal::Source::none },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A position is free when it is not in the case's taken set.
        const auto result = RoleDeal::candidates (pool, c.wanted, [&] (int p) { return c.taken.count (p) == 0; });
        EXPECT_EQ (result.positions, c.expected);
        EXPECT_EQ (result.source, c.source);
        EXPECT_EQ (result.roleMissing(), c.source == RoleDeal::Source::unknownFiles || c.source == RoleDeal::Source::none);
    }
}

// lowToHigh returns pad indices ordered by rising pitch, and a pitch of 0 keeps its own index. In
// { 200, 0, 90, 0 }, indices 1 and 3 stay in place, and the pitched toms fill the other slots, 2
// (90) before 0 (200), giving { 2, 1, 0, 3 }.
TEST (RoleDeal, TomsGoLowToHighAndUnheardTomsKeepTheirPads)
{
    struct Case
    {
        std::vector<float> pitches;
        std::vector<int> order;
    };
    for (const auto& c : { Case { { 200, 90, 150, 120 }, { 1, 3, 2, 0 } },
                           Case { { 90, 120, 150, 200 }, { 0, 1, 2, 3 } },
                           Case { { 200, 0, 90, 0 }, { 2, 1, 0, 3 } },
                           Case { { 0, 0 }, { 0, 1 } },
                           Case { {}, {} } })
        EXPECT_EQ (RoleDeal::lowToHigh (c.pitches), c.order);
}

// Each role's name is made plural ("crash" to "crashes", "open hat" to "open hats"). The names are
// joined with commas and a final "or", and an empty list gives an empty notice.
TEST (RoleDeal, TheNoticeNamesTheMissingRoles)
{
    EXPECT_EQ (RoleDeal::missingNotice ({}), "");
    EXPECT_EQ (RoleDeal::missingNotice ({ Role::ride }), "No rides in this folder");
    EXPECT_EQ (RoleDeal::missingNotice ({ Role::ride, Role::tom }), "No rides or toms in this folder");
    EXPECT_EQ (RoleDeal::missingNotice ({ Role::kick, Role::crash, Role::openHat }),
               "No kicks, crashes or open hats in this folder");
}

// Pads 0 to 11 default to the roles of General MIDI notes 36 to 47. A Choice with no role reads as
// "any" and survives a round trip through toText and fromText. Text naming no role, "unknown"
// included, gives the fallback role passed in.
TEST (PadRoles, TheDefaultMapIsTheGeneralMidiDrumNotes36To47)
{
    const auto& map = PadRoles::defaults();
    const PadRoles::Map expected { Role::kick, Role::rim, Role::snare, Role::clap, Role::snare, Role::tom,
                                   Role::closedHat, Role::tom, Role::closedHat, Role::tom, Role::openHat, Role::tom };
    EXPECT_EQ (map, expected);
    EXPECT_TRUE (PadRoles::isDefault (map));

    for (auto choice : { PadRoles::Choice (Role::ride), PadRoles::Choice (Role::closedHat), PadRoles::Choice() })
        EXPECT_EQ (PadRoles::fromText (PadRoles::toText (choice), Role::kick), choice);
    EXPECT_EQ (PadRoles::toText (std::nullopt), "any");
    EXPECT_EQ (PadRoles::fromText ("banjo", Role::tom), PadRoles::Choice (Role::tom)) << "unknown text: the fallback";
    EXPECT_EQ (PadRoles::fromText ("unknown", Role::tom), PadRoles::Choice (Role::tom));
    EXPECT_EQ (PadRoles::label (Role::openHat), "Open Hat");
    EXPECT_EQ (PadRoles::label (std::nullopt), "Any");
}
}
