// A pad holds at most AudioFileDecoder::maxSeconds of audio: a file of exactly that length loads
// in every format, one frame more is refused like any unloadable file, and a pad at the limit
// stays whole through every rate change.

#include "processor/AudioFileDecoder.h"
#include "support/CraftedFiles.h"
#include "support/ProcessorHarness.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

namespace
{
using AudioFileDecoder::maxFramesAt;

constexpr double sessionRate = 48000.0;

juce::File fixture (const juce::String& name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("ZORVIK_FIXTURES", ZORVIK_FIXTURES_DEFAULT)).getChildFile (name);
}

// One format, at a low rate so the files stay small: a file of the given length in frames.
struct LimitCase
{
    const char* format;
    double fileRate;
    std::function<juce::File (const TestAudio::TempFolder&, juce::int64 frames)> make;
};

juce::File written (const TestAudio::TempFolder& folder, const char* name, juce::int64 frames, double rate)
{
    return TestAudio::write (folder / (juce::String (frames) + name), 1, (int) frames, rate, TestAudio::ramp, 16);
}

const LimitCase limitCases[] = {
    { "WAV", 1000.0, [] (auto& f, auto frames) { return written (f, ".wav", frames, 1000.0); } },
    { "AIFF", 1000.0, [] (auto& f, auto frames) { return written (f, ".aiff", frames, 1000.0); } },
    { "FLAC", 1000.0, [] (auto& f, auto frames) { return written (f, ".flac", frames, 1000.0); } },
    { "FLAC of unknown length", 1000.0, [] (auto& f, auto frames) {
          auto block = Crafted::withFlacLength (written (f, "-source.flac", frames, 1000.0), 0);
          return TestAudio::writeBytes (f / (juce::String (frames) + "-unknown.flac"), block.getData(), block.getSize()); } },
    // lame --cbr -b 24 -m m on a 16-bit mono WAV at 8 kHz of that many frames: its gapless
    // header (which frames below 24 kbit/s have no room for) makes the decoded length exact.
    // Remade the same way for another limit.
    { "MP3", 8000.0, [] (auto&, auto frames) { return fixture ("tone-" + juce::String (frames) + "-frames-at-8-kHz.mp3"); } },
};

struct LimitRow
{
    LimitCase format;
    bool oneFrameOver;
};

void PrintTo (const LimitRow& row, std::ostream* out)
{
    *out << row.format.format << (row.oneFrameOver ? ", one frame past the limit" : ", at the limit");
}

std::vector<LimitRow> limitRows()
{
    std::vector<LimitRow> rows;
    for (auto& format : limitCases)
        for (auto over : { false, true })
            rows.push_back ({ format, over });
    return rows;
}

class PadLengthLimit : public ::testing::TestWithParam<LimitRow>
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
};

TEST_P (PadLengthLimit, AFileAtTheLimitLoadsAndOneFrameMoreIsRefused)
{
    auto& [format, oneFrameOver] = GetParam();
    processor.prepareToPlay (sessionRate, 64);
    processor.loadSampleIntoPad (4, TestAudio::writeConstant (folder / "before.wav", 300, 0.25f, sessionRate));
    auto file = format.make (folder, maxFramesAt (format.fileRate) + (oneFrameOver ? 1 : 0));
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    processor.loadSampleIntoPad (4, file);

    if (oneFrameOver)
    {
        EXPECT_EQ (processor.samplePaths[4], (folder / "before.wav").getFullPathName()) << "refused: the pad keeps what it had";
        EXPECT_EQ (processor.padLengths[4], 300);
        EXPECT_EQ (renderBlocks (processor, 64, 64, { { 0, 64, 127 } }).getSample (0, 0), clipped (0.25f));
    }
    else
    {
        EXPECT_EQ (processor.samplePaths[4], file.getFullPathName());
        EXPECT_EQ (processor.padLengths[4], maxFramesAt (sessionRate)) << "the limit at the file's rate is the limit at the session's";
        EXPECT_GT (renderBlocks (processor, 64, 64, { { 0, 64, 127 } }).getMagnitude (0, 64), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (EachFormat, PadLengthLimit, ::testing::ValuesIn (limitRows()));

class PadLimit : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
};

TEST_F (PadLimit, APadAtTheLimitStaysWholeThroughEveryRateChange)
{
    processor.prepareToPlay (sessionRate, 64);
    processor.loadSampleIntoPad (2, written (folder, ".wav", maxFramesAt (1000.0), 1000.0));

    for (auto rate : { 22050.0, 44100.0, 96000.0, 192000.0, 768000.0, 44100.1, 1000.0, sessionRate })
    {
        processor.prepareToPlay (rate, 64);
        EXPECT_EQ (processor.padLengths[2], maxFramesAt (rate)) << rate;
    }
}

TEST_F (PadLimit, AStateNamingAFileTooLongKeepsItsNameAndPathWithASilentPad)
{
    auto tooLong = written (folder, ".wav", maxFramesAt (1000.0) + 1, 1000.0);
    auto tree = TestState::tree (folder.get().getFullPathName(), true, { { true, tooLong.getFullPathName(), "long take" } });

    TestState::restore (processor, TestState::bytes (tree));

    EXPECT_EQ (processor.sampleNames[0], "long take");
    EXPECT_EQ (processor.samplePaths[0], tooLong.getFullPathName());
    EXPECT_TRUE (processor.padLocked[0]);
    EXPECT_EQ (processor.padLengths[0], 0);
}
}
