/*
 * Runs the roles command in-process through runRolesCommand, keeping standard output as its
 * non-empty lines and the error stream as progress text. Each output line has four tab-separated
 * fields: the role, the confidence with two decimals, what decided it, and the path. The tests
 * cover a folder walk that skips metadata files and some folders, files that are missing,
 * unreadable or not audio, the --sound-only switch, reading audio by its contents rather than its
 * extension, and the usage exit status.
 */
#include "roles/RolesCommand.h"

#include "support/DrumSounds.h"

#include <gtest/gtest.h>

namespace
{
    // status is runRolesCommand's return value, lines is its output without empty lines, and
    // progress is everything written to the error stream.
    struct Run
    {
        int status;
        juce::StringArray lines;
        juce::String progress;
    };

    Run run (const juce::StringArray& args)
    {
        juce::MemoryOutputStream out, err;
        const int status = runRolesCommand (args, {}, out, err);
        auto lines = juce::StringArray::fromLines (out.toString());
        lines.removeEmptyStrings();
        return { status, lines, err.toString() };
    }

    // Splits on tabs only, so a path containing spaces stays one field.
    juce::StringArray fields (const juce::String& line)
    {
        return juce::StringArray::fromTokens (line, "\t", {});
    }
}

// The folder holds two real sounds, two 12-byte stubs and three files the walk must skip, and the
// text file is passed as a separate argument. Exactly five lines must come out, in the table's
// order, and progress must report 5 of 5.
TEST (RolesCommand, PrintsRoleConfidenceDeciderAndPathPerFile)
{
    TestAudio::TempFolder temp;
    const auto library = temp / "Library";
    DrumSounds::writeWav (library / "Kicks/Kick 1.wav", DrumSounds::noiseBurstSnare()); // the name decides
    DrumSounds::writeWav (library / "one-shots/x7.wav", DrumSounds::sineSweepKick());
    TestAudio::writeBytes (library / "broken.wav", "RIFF....WAVE", 12);
    TestAudio::writeBytes (library / "Kicks/Kick 2.wav", "RIFF....WAVE", 12); // a name says nothing of the contents
    TestAudio::writeBytes (library / "Kicks/._Kick 1.wav", "\0\5\26\7", 4);  // metadata: never listed
    TestAudio::writeBytes (library / "__MACOSX/Kicks/Kick 3.wav", "\0\5\26\7", 4);
    TestAudio::writeBytes (library / ".trash/Kick 4.wav", "\0\5\26\7", 4);
    const auto notes = TestAudio::writeBytes (temp / "notes.txt", "hello", 5);

    const auto result = run ({ library.getFullPathName(), notes.getFullPathName() });
    EXPECT_EQ (result.status, 0);
    ASSERT_EQ (result.lines.size(), 5) << result.lines.joinIntoString ("\n");
    const juce::String expected[][3] = {
        { "kick", "name", (library / "Kicks/Kick 1.wav").getFullPathName() },
        { "unknown", "unreadable", (library / "Kicks/Kick 2.wav").getFullPathName() },
        { "unknown", "unreadable", (library / "broken.wav").getFullPathName() },
        { "kick", "sound", (library / "one-shots/x7.wav").getFullPathName() },
        { "unknown", "not an audio file", notes.getFullPathName() },
    };
    for (int i = 0; i < 5; ++i)
    {
        const auto f = fields (result.lines[i]);
        ASSERT_EQ (f.size(), 4) << result.lines[i];
        EXPECT_EQ (f[0], expected[i][0]) << result.lines[i];
        EXPECT_EQ (f[2], expected[i][1]) << result.lines[i];
        EXPECT_EQ (f[3], expected[i][2]) << result.lines[i];
        const auto confidence = f[1];
        // The confidence is one digit, a point and two decimals, such as 0.87, and lies between 0
        // and 1.
        EXPECT_TRUE (confidence.matchesWildcard ("?.??", true)) << confidence;
        EXPECT_GE (confidence.getFloatValue(), 0.0f);
        EXPECT_LE (confidence.getFloatValue(), 1.0f);
    }
    EXPECT_TRUE (result.progress.contains ("5 of 5"));
}

// A hat sound named "Kick 1" must come out a closed hat decided by sound, so under --sound-only
// the name does not decide.
TEST (RolesCommand, SoundOnlyIgnoresNames)
{
    TestAudio::TempFolder temp;
    const auto file = DrumSounds::writeWav (temp / "Kick 1.wav", DrumSounds::shortHighNoiseHat());
    const auto result = run ({ "--sound-only", file.getFullPathName() });
    ASSERT_EQ (result.lines.size(), 1);
    const auto f = fields (result.lines[0]);
    EXPECT_EQ (f[0], "closed hat");
    EXPECT_EQ (f[2], "sound");
}

TEST (RolesCommand, ReadsFilesByWhatTheyHoldAsThePlayerDoes)
{
    // Downloaded libraries carry files whose extension lies; the player plays them, so their
    // role must be heard too.
    struct Case
    {
        const char* writtenAs;
        const char* namedAs;
    };
    // Each case writes the kick under one extension and then renames it to carry another, as
    // namedAs describes.
    const Case cases[] = { { "x.aif", "aiff data.wav" }, { "x.flac", "flac data.wav" }, { "x.wav", "wav data.aiff" } };
    TestAudio::TempFolder temp;
    for (const auto& c : cases)
    {
        const auto written = DrumSounds::writeWav (temp / c.writtenAs, DrumSounds::sineSweepKick());
        const auto named = temp / c.namedAs;
        ASSERT_TRUE (written.moveFileTo (named));
        const auto result = run ({ "--sound-only", named.getFullPathName() });
        ASSERT_EQ (result.lines.size(), 1);
        const auto f = fields (result.lines[0]);
        EXPECT_EQ (f[0], "kick") << result.lines[0];
        EXPECT_EQ (f[2], "sound") << result.lines[0];
    }
}

// A missing path still gets a line, with the decider "missing" and exit status 0. Arguments with
// no path at all give status 2, no output lines, and a usage message on the error stream.
TEST (RolesCommand, MissingPathsAndNoPaths)
{
    const auto missing = run ({ "/nonexistent/zorvik/sample.wav" });
    EXPECT_EQ (missing.status, 0);
    ASSERT_EQ (missing.lines.size(), 1);
    EXPECT_EQ (fields (missing.lines[0])[2], "missing");

    const auto none = run ({ "--sound-only" });
    EXPECT_EQ (none.status, 2);
    EXPECT_TRUE (none.lines.isEmpty());
    EXPECT_TRUE (none.progress.startsWith ("usage:"));
}
