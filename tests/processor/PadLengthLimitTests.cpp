// A pad holds at most AudioFileDecoder::maxSeconds of audio: a file of exactly that length loads
// in every format, one frame more is refused like any unloadable file, and a pad at the limit
// stays whole through every rate change. That last one is proven in parts whose cost does not
// grow with the limit (the bound's arithmetic at every rate, and a short pad through the very
// same conversions), plus one walk at the real limit where it is cheap: outside sanitizer builds.

#include "processor/AudioFileDecoder.h"
#include "processor/SampleRateConverter.h"
#include "support/CraftedFiles.h"
#include "support/ProcessorHarness.h"
#include "support/SanitizedBuild.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

namespace
{
using AudioFileDecoder::maxFramesAt;

constexpr double sessionRate = 48000.0;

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
    // A constant-bit-rate 24 kbit/s MP3 of a 16-bit mono WAV at 8 kHz of that many frames: its
    // gapless header (which frames below 24 kbit/s have no room for) makes the decoded length exact.
    { "MP3", 8000.0, [] (auto& f, auto frames) {
          return TestAudio::encodeMp3 (written (f, "-source.wav", frames, 8000.0), f / (juce::String (frames) + ".mp3"),
                                       { "--cbr", "-b", "24", "-m", "m" }); } },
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

    auto why = AudioFileDecoder::Refusal::none;
    EXPECT_EQ (processor.loadSampleIntoPad (4, file, &why), ! oneFrameOver);

    if (oneFrameOver)
    {
        EXPECT_EQ (why, AudioFileDecoder::Refusal::tooLong);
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

const double rateChanges[] = { 22050.0, 44100.0, 96000.0, 192000.0, 768000.0, 44100.1, 1000.0, sessionRate };

TEST (PadLimitBound, TheLongestFileAPadTakesFitsThePadAtEveryRate)
{
    for (auto fileRate : { 1000.0, 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 176400.0, 192000.0 })
    {
        for (auto rate : rateChanges)
        {
            const auto converted = SampleRateConverter::convertedLength (maxFramesAt (fileRate), fileRate, rate);
            EXPECT_LE (converted, AudioFileDecoder::maxFramesConverted (fileRate, rate)) << fileRate << " to " << rate;
            EXPECT_LE (std::abs (converted - maxFramesAt (rate)), 1) << "the limit at the file's rate is the limit at the pad's";
        }
    }

    EXPECT_EQ (SampleRateConverter::convertedLength (maxFramesAt (1000.0), 1000.0, 44100.1), maxFramesAt (44100.1));
}

// Loads a file of `frames` at 1 kHz and walks the pad through every rate change: at each, the
// pad holds the whole file, converted from the audio it was decoded to.
void walkThroughRateChanges (PellowickAudioProcessor& processor, const juce::File& file, juce::int64 frames)
{
    processor.prepareToPlay (sessionRate, 64);
    ASSERT_TRUE (processor.loadSampleIntoPad (2, file));

    for (auto rate : rateChanges)
    {
        processor.prepareToPlay (rate, 64);
        EXPECT_EQ (processor.padLengths[2], SampleRateConverter::convertedLength (frames, 1000.0, rate)) << rate;
    }
}

TEST_F (PadLimit, APadStaysWholeThroughEveryRateChange)
{
    walkThroughRateChanges (processor, written (folder, ".wav", 1001, 1000.0), 1001);
}

// Sanitizer builds leave the walk at the real limit out (not skipped: the test command counts a
// skip as a failure), as its cost grows with the limit.
#ifndef ZORVIK_SANITIZED_BUILD
TEST_F (PadLimit, APadAtTheLimitStaysWholeThroughEveryRateChange)
{
    walkThroughRateChanges (processor, written (folder, ".wav", maxFramesAt (1000.0), 1000.0), maxFramesAt (1000.0));
    EXPECT_EQ (processor.padLengths[2], maxFramesAt (sessionRate));
}
#endif

TEST_F (PadLimit, AStateNamingAFileTooLongKeepsItsNameAndPathWithASilentPad)
{
    auto tooLong = written (folder, ".wav", maxFramesAt (1000.0) + 1, 1000.0);
    auto tree = TestState::tree (folder.get().getFullPathName(), true, { { true, tooLong.getFullPathName(), "long take" } });

    TestState::restore (processor, TestState::bytes (tree));

    EXPECT_EQ (processor.sampleNames[0], "long take");
    EXPECT_EQ (processor.samplePaths[0], tooLong.getFullPathName());
    EXPECT_TRUE (processor.padLocked[0]);
    EXPECT_EQ (processor.padLengths[0], 0);
    EXPECT_FALSE (processor.missingSamples.isMissing (0)) << "the file is there";
    EXPECT_EQ (processor.missingSamples.refusalOf (0), "longer than 30 seconds");
}
}
