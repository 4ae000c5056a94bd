// Dealing by role ("Deal by Role"): which files a pad of a role may get in a library whose
// roles only the names tell (a flat folder, so no folder name helps), the fallbacks and the
// notice for a missing role, locks and "Any" pads, and the toms put in order of pitch.

#include "support/Polling.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace
{
constexpr int numPads = PellowickAudioProcessor::numPads;

class DealByRole : public ::testing::Test
{
protected:
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;

    DealByRole()
    {
        // An analysis of the test's own, so what it hears never comes from another test's cache.
        processor.roleAnalysis = std::make_shared<RoleAnalysis> (temp / "cache", PellowickAudioProcessor::registerAudioFormats, 1);
    }

    juce::File library() const { return temp / "Library"; }
    juce::String path (const juce::String& name) const { return (library() / (name + ".wav")).getFullPathName(); }

    /** Silent files, so the sound says nothing and the names decide: three kicks, one snare,
        a clap, a rimshot, two closed hats, an open hat, four toms and two files whose names
        say nothing. No ride. */
    void writeNamedLibrary()
    {
        for (auto name : { "kick_1", "kick_2", "kick_3", "snare_1", "clap_1", "rimshot_1", "closed_hihat_1",
                           "closed_hihat_2", "open_hihat_1", "tom_1", "tom_2", "tom_3", "tom_4", "thing_1", "thing_2" })
            TestAudio::writeConstant (library() / (juce::String (name) + ".wav"), 64, 0.0f);
        processor.sampleFolder = library();
        processor.scanSampleFolder();
    }

    std::set<juce::String> dealsOfPad0 (int deals)
    {
        std::set<juce::String> dealt;
        for (int deal = 0; deal < deals; ++deal)
        {
            processor.samplePaths[0] = {};
            processor.randomizePad (0);
            dealt.insert (processor.samplePaths[0]);
        }
        return dealt;
    }
};

TEST_F (DealByRole, APadIsDealtFromItsRoleThenUnknownFilesThenTheWholePool)
{
    writeNamedLibrary();
    ASSERT_EQ (processor.samplePool.size(), 15);

    struct Case
    {
        const char* name;
        bool mode;
        PadRoles::Choice role;             // pad 0's role
        std::vector<const char*> others;   // what pads 1, 2, ... hold
        std::set<juce::String> dealt;      // exactly what pad 0 may get
        std::vector<Role> missing;
    };
    const Case cases[] = {
        { "role with spare files: its free files", true, Role::kick, { "kick_1" }, { path ("kick_2"), path ("kick_3") }, {} },
        { "role exhausted: its file again", true, Role::snare, { "snare_1" }, { path ("snare_1") }, {} },
        { "role absent: the free unknown files", true, Role::ride, { "thing_1" }, { path ("thing_2") }, { Role::ride } },
        { "role absent, unknown files taken: the whole pool", true, Role::ride, { "thing_1", "thing_2" },
          poolWithout (processor, { path ("thing_1"), path ("thing_2") }), { Role::ride } },
        { "a pad set to Any: the whole pool", true, std::nullopt, { "kick_1" }, poolWithout (processor, { path ("kick_1") }), {} },
        { "mode off: the whole pool", false, Role::kick, { "kick_1" }, poolWithout (processor, { path ("kick_1") }), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.dealByRole = c.mode;
        processor.setPadRole (0, c.role);
        for (int k = 1; k < numPads; ++k)
            processor.samplePaths[(size_t) k] = (size_t) k <= c.others.size() ? path (c.others[(size_t) k - 1]) : juce::String();

        EXPECT_EQ (dealsOfPad0 (300), c.dealt);
        EXPECT_EQ (processor.takeMissingRoles(), c.missing);
    }
}

TEST_F (DealByRole, AFullDealGivesEveryPadItsRoleAndKeepsLockedPads)
{
    writeNamedLibrary();
    processor.dealByRole = true;
    processor.keepRoles = true; // Deal by Role wins when a state holds both
    processor.samplePaths[3] = path ("thing_1");
    processor.padLocked[3] = true;

    // Every unlocked pad has a role here: a pad set to Any may take a tom, and the tom pads then
    // rightly share the three left (the table above has Any).
    const juce::StringArray expected { "kick", "rimshot", "snare", "thing_1", "snare", "tom", "closed_hihat", "tom",
                                       "closed_hihat", "tom", "open_hihat", "tom" };
    for (int deal = 0; deal < 50; ++deal)
    {
        processor.randomizeAllPads();
        for (int i = 0; i < numPads; ++i)
            EXPECT_TRUE (juce::File (processor.samplePaths[(size_t) i]).getFileName().startsWith (expected[i]))
                << "pad " << i << ": " << processor.samplePaths[(size_t) i];
        std::set<juce::String> toms;
        for (int i : { 5, 7, 9, 11 })
            toms.insert (processor.samplePaths[(size_t) i]);
        EXPECT_EQ (toms.size(), 4u) << "four toms, four tom pads: no repeats";
    }
    EXPECT_TRUE (processor.takeMissingRoles().empty());
}

TEST_F (DealByRole, TomsAreOrderedByPitchLowestOnTheLowestPad)
{
    // Four decaying tones named in no order of pitch; once heard, each tom's fundamental is known.
    const std::map<juce::String, double> toms { { "tom_c", 95.0 }, { "tom_a", 210.0 }, { "tom_d", 140.0 }, { "tom_b", 70.0 } };
    for (auto& [name, hz] : toms)
        TestAudio::write (library() / (name + ".wav"), 1, 44100, 44100.0, [hz = hz] (int, int frame)
        {
            const auto t = frame / 44100.0;
            return (float) (0.8 * std::exp (-4.0 * t) * std::sin (2.0 * juce::MathConstants<double>::pi * hz * t));
        });
    processor.sampleFolder = library();
    processor.scanSampleFolder();
    ASSERT_TRUE (TestPolling::waitUntil ([&] { return processor.roleAnalysis->progress (library()).finished(); }));

    processor.dealByRole = true;
    for (int i = 0; i < numPads; ++i)
        processor.padLocked[(size_t) i] = processor.padRole (i) != Role::tom; // only the tom pads are dealt
    for (int deal = 0; deal < 20; ++deal)
    {
        processor.randomizeAllPads();
        std::vector<double> pitches;
        for (int i : { 5, 7, 9, 11 })
            pitches.push_back (toms.at (juce::File (processor.samplePaths[(size_t) i]).getFileNameWithoutExtension()));
        EXPECT_EQ (pitches, (std::vector<double> { 70.0, 95.0, 140.0, 210.0 }));
    }

    // The pads play what they name: pad 5's audio is the lowest tom's.
    const auto& audio = processor.padBuffers[5];
    const auto expected = TestAudio::read (library() / "tom_b.wav");
    ASSERT_GE (audio.getNumSamples(), 1000);
    EXPECT_NEAR (audio.getSample (0, 500), expected.getSample (0, 500), 1.0e-4f);
}
}
