/*
 * Checks the name-based role rules and the tokenizer they rest on, through classifyPath, which
 * roots every relative path at one fixed library folder. The tests pin which spellings of file and
 * folder names map to which role. A role word gives at least NameRules::weakEvidence, while a bare
 * General MIDI note number stays below it. Confidence falls as the deciding word moves from the
 * file name out to farther folders, and folders above the library root are ignored while the
 * root's own name counts.
 */
#include "roles/NameRules.h"
#include "roles/NameTokens.h"

#include <gtest/gtest.h>

namespace
{
    // One expected outcome: the path handed to classifyPath and the text Roles::name must return
    // for the verdict's role.
    struct NameCase
    {
        const char* path; // relative to a library root; the last part is the file
        const char* role; // what the name must say ("unknown": it must say nothing)
    };

    // Uses /library/Drums as the library root, so the rules see only the folders written in the
    // relative path plus the root's own folder name.
    NameRules::Verdict classifyPath (const juce::String& relative)
    {
        const auto root = juce::File ("/library/Drums");
        return NameRules::classify (root.getChildFile (relative), root);
    }
}

// Tokens come out lower-cased. A split falls between letters and digits and before a capital that
// begins a lower-case run, while a run of capitals stays one token ("HHOpen" gives "hh", "open").
// A string of only spaces and dashes yields no tokens at all.
TEST (NameTokens, SplitsAtPunctuationCamelCaseAndDigits)
{
    EXPECT_EQ (NameTokens::split ("HH_open_03"), juce::StringArray ({ "hh", "open", "03" }));
    EXPECT_EQ (NameTokens::split ("HHOpen"), juce::StringArray ({ "hh", "open" }));
    EXPECT_EQ (NameTokens::split ("KickHard808"), juce::StringArray ({ "kick", "hard", "808" }));
    EXPECT_EQ (NameTokens::split ("hi-hat (closed) v2"), juce::StringArray ({ "hi", "hat", "closed", "v", "2" }));
    EXPECT_EQ (NameTokens::split ("  --  "), juce::StringArray());
}

TEST (NameRules, NamesAsLibrariesWriteThem)
{
    const NameCase cases[] = {
        // Full words, short forms and joined words.
        { "Kick 01.wav", "kick" },
        { "BD_Tight.wav", "kick" },
        { "kik-sub.wav", "kick" },
        { "KCK_3.wav", "kick" },
        { "Bass Drum 2.wav", "kick" },
        { "BassDrum.aif", "kick" },
        { "Snare_Hard.wav", "snare" },
        { "SD 4.wav", "snare" },
        { "snr_fat.wav", "snare" },
        { "808 SN.wav", "snare" },
        { "RIMSHOT 2.wav", "rim" },
        { "Snare Rim.wav", "rim" },
        { "Side Stick.wav", "rim" },
        { "RS_02.wav", "rim" },
        { "Clap 1.wav", "clap" },
        { "CP_Big.wav", "clap" },
        { "Finger Snap.wav", "clap" },
        { "Snare Clap Layer.wav", "clap" },
        { "HH_open_03.aif", "open hat" },
        { "HHOpen.wav", "open hat" },
        { "OHH 2.wav", "open hat" },
        { "Hi-Hat Closed.wav", "closed hat" },
        { "hi hat 1.wav", "closed hat" },
        { "HiHat.wav", "closed hat" },
        { "CHH_tight.wav", "closed hat" },
        { "Pedal Hat.wav", "closed hat" },
        { "Hat Semi-Open.wav", "open hat" },
        { "drum_cymbal_pedal.flac", "closed hat" },
        { "drum_cymbal_open.flac", "open hat" },
        { "Tom Hi.wav", "tom" },
        { "FloorTom.wav", "tom" },
        { "FT_low.wav", "tom" },
        { "Crash 18.wav", "crash" },
        { "Splash.wav", "crash" },
        { "China Cymbal.wav", "crash" },
        { "Cymbal 3.wav", "crash" },
        { "Ride Cymbal.wav", "ride" },
        { "Bell Ride.flac", "ride" },
        { "RD_edge.wav", "ride" },
        { "Shaker 2.wav", "percussion" },
        { "Cow Bell.wav", "percussion" },
        { "CB_808.wav", "percussion" },
        { "Tamb.wav", "percussion" },
        { "Conga Hi.wav", "percussion" },
        // Folders, nearest first, and hat words that take open or closed from nearer names.
        { "Kicks/001.wav", "kick" },
        { "Snares/Bright/a.wav", "snare" },
        { "Hats/Open/01.wav", "open hat" },
        { "Hats/x.wav", "closed hat" },
        { "Kicks/Snare 2.wav", "snare" },
        { "Percussion/Shakers/s1.wav", "percussion" },
        // Left to the sound: ambiguous words, phrases, words inside words, contradictions.
        { "Bassline.wav", "unknown" },
        { "808 Bass.wav", "unknown" },
        { "Bass.wav", "unknown" },
        { "Snaredrum Loop.wav", "unknown" },
        { "Kicks/Kick Fill 3.wav", "unknown" },
        { "Loops/Kick.wav", "unknown" },
        { "cymbalbell.wav", "unknown" },
        { "Bell.wav", "unknown" },
        { "MT.wav", "unknown" },
        { "Clav.wav", "unknown" },
        { "Kicker.wav", "unknown" },
        { "Kick Snare.wav", "unknown" },
        { "Vocal Chop.wav", "unknown" },
        { "2.wav", "unknown" },
        { "100 - hit.wav", "unknown" },
    };
    // A failure prints the path and the word the rules settled on, so a wrong verdict names the
    // token that decided it.
    for (const auto& c : cases)
    {
        const auto verdict = classifyPath (c.path);
        EXPECT_EQ (Roles::name (verdict.role), juce::String (c.role)) << c.path << " (word: " << verdict.word << ")";
        // A role that came from a name must carry at least weakEvidence; an unknown verdict's
        // confidence is not checked.
        if (verdict.role != Role::unknown)
        {
            EXPECT_GE (verdict.confidence, NameRules::weakEvidence) << c.path;
        }
    }
}

// A full word in the file name ranks above a short form such as "BD", and above the same word in
// the parent folder. A parent folder in turn ranks above one two levels up, and even the strongest
// case stays capped at 1.
TEST (NameRules, ConfidenceFallsWithDistanceFromTheFile)
{
    const auto inName = classifyPath ("Kick.wav");
    const auto inFolder = classifyPath ("Kick/a.wav");
    const auto farFolder = classifyPath ("Kick/Set 1/a.wav");
    const auto shortForm = classifyPath ("BD.wav");
    EXPECT_GT (inName.confidence, shortForm.confidence);
    EXPECT_GT (inName.confidence, inFolder.confidence);
    EXPECT_GT (inFolder.confidence, farFolder.confidence);
    EXPECT_LE (inName.confidence, 1.0f);
}

// A name that starts with one of the listed note numbers, such as 36 or 38, gives that note's role
// but always below weakEvidence. Numbers without a listed role (34, 82) give nothing, and so does
// a number after another word ("Take 36").
TEST (NameRules, GeneralMidiNoteIsWeakEvidenceOnly)
{
    const NameCase cases[] = {
        { "36.wav", "kick" },
        { "38 - a.wav", "snare" },
        { "42_x.wav", "closed hat" },
        { "46.wav", "open hat" },
        { "49.wav", "crash" },
        { "63 b.wav", "percussion" },
        { "34.wav", "unknown" },
        { "82.wav", "unknown" },
        { "Take 36.wav", "unknown" },
    };
    for (const auto& c : cases)
    {
        const auto verdict = classifyPath (c.path);
        EXPECT_EQ (Roles::name (verdict.role), juce::String (c.role)) << c.path;
        EXPECT_LT (verdict.confidence, NameRules::weakEvidence) << c.path;
    }
    // A role word beats the note.
    EXPECT_EQ (classifyPath ("36 Snare.wav").role, Role::snare);
}

// With /home/kick/Samples as the root, the "kick" folder above it must not make a file a kick,
// whether the file sits in a subfolder or at the root. With /home/user/Kicks as the root, the
// root's own name is enough.
TEST (NameRules, FolderNamesAboveTheLibraryDoNotCount)
{
    const auto root = juce::File ("/home/kick/Samples");
    EXPECT_EQ (NameRules::classify (root.getChildFile ("a/b.wav"), root).role, Role::unknown);
    EXPECT_EQ (NameRules::classify (root.getChildFile ("b.wav"), root).role, Role::unknown);
    // The library's own folder does.
    const auto kicks = juce::File ("/home/user/Kicks");
    EXPECT_EQ (NameRules::classify (kicks.getChildFile ("b.wav"), kicks).role, Role::kick);
}
