// Decoding files into pads: every format the scan accepts, names, and every way a file can
// be refused (which must leave the pad exactly as it was).

#include "support/CraftedFiles.h"
#include "support/Pitch.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace
{
// Each test gets its own temporary folder and a fresh processor.
class PadLoading : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    // Looks a fixture up under the folder the environment variable names, falling back to the
    // compiled-in default.
    static juce::File fixture (const char* name)
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("ZORVIK_FIXTURES", ZORVIK_FIXTURES_DEFAULT)).getChildFile (name);
    }

    // What a refused load must leave untouched. The audio pointer is compared by address, so a pad
    // given a new buffer fails even if the samples are equal.
    struct PadSnapshot
    {
        juce::String name, path;
        int length;
        const float* audio;
        float firstSample;

        bool operator== (const PadSnapshot& other) const
        {
            return name == other.name && path == other.path && length == other.length
                && audio == other.audio && firstSample == other.firstSample;
        }
    };

    PadSnapshot snapshot (int pad) const
    {
        auto& buffer = processor.padBuffers[pad];
        // A pad with no channels has no read pointer. The first sample is read only when there is
        // both audio and a non-zero length.
        auto* audio = buffer.getNumChannels() > 0 ? buffer.getReadPointer (0) : nullptr;
        return { processor.sampleNames[(size_t) pad], processor.samplePaths[(size_t) pad], processor.padLengths[pad],
                 audio, audio != nullptr && processor.padLengths[pad] > 0 ? audio[0] : 0.0f };
    }
};

struct FormatCase { const char* fileName; int channels; int bits; };
void PrintTo (const FormatCase& c, std::ostream* out) { *out << c.fileName << ", " << c.channels << " channels, " << c.bits << " bits"; }

// How far a decoded sample may sit from the value written: half a step of the format's
// integer grid for the rounding, plus a step for the writer's and reader's scales (2^(bits-1) - 1
// against 2^(bits-1)). Float WAV holds the very value written.
float tolerance (int bits)
{
    // Worked numbers: 16 bits gives 1.5 / 32768 ≈ 4.6e-5, 24 bits gives 1.5 / 8388608 ≈ 1.8e-7,
    // and 32 bits gives 0. The 32-bit case returns before the shift, which would reach an int's
    // sign bit.
    return bits >= 32 ? 0.0f : 1.5f / (float) (1 << (bits - 1));
}

class EachFormat : public PadLoading, public ::testing::WithParamInterface<FormatCase> {};

TEST_P (EachFormat, DecodesTheWholeFileIntoTwoChannels)
{
    auto [fileName, channels, bits] = GetParam();
    // 22050 frames at 44.1 kHz is half a second.
    auto file = TestAudio::write (folder / fileName, channels, 22050, 44100.0, TestAudio::ramp, bits);

    processor.loadSampleIntoPad (3, file);

    ASSERT_EQ (processor.padLengths[3], 22050);
    auto& audio = processor.padBuffers[3];
    ASSERT_EQ (audio.getNumChannels(), 2);
    // A mono file is expected on both outputs, so the right channel is compared with the ramp's
    // channel 0.
    auto expectedRight = channels == 1 ? 0 : 1;

    // A stride prime to the ramp's period of 97 frames visits every phase of it.
    for (int f = 0; f < 22050; f += 7)
    {
        ASSERT_NEAR (audio.getSample (0, f), TestAudio::ramp (0, f), tolerance (bits)) << f;
        ASSERT_NEAR (audio.getSample (1, f), TestAudio::ramp (expectedRight, f), tolerance (bits)) << f;
    }

    EXPECT_EQ (processor.sampleNames[3], file.getFileNameWithoutExtension());
    EXPECT_EQ (processor.samplePaths[3], file.getFullPathName());
    // A pad that has just been loaded is not playing, so its play position must still be -1.
    EXPECT_EQ (processor.playPositions[3].load(), -1);
}

// Upper- and mixed-case extensions and the short .aif are included, so extensions must match case
// aside.
INSTANTIATE_TEST_SUITE_P (Formats, EachFormat, ::testing::Values (
    FormatCase { "mono.wav", 1, 16 }, FormatCase { "stereo.wav", 2, 24 }, FormatCase { "float.wav", 2, 32 },
    FormatCase { "loud.aiff", 2, 16 }, FormatCase { "short.aif", 1, 24 }, FormatCase { "lossless.flac", 2, 16 },
    FormatCase { "UPPER.WAV", 2, 16 }, FormatCase { "Mixed.Aif", 1, 16 }));

// Files of more than two channels fold to stereo: LibraryFilesTests.cpp.

TEST_F (PadLoading, DecodesMp3AtItsExactLengthAndPitch)
{
    // tone.mp3: half a second of a decaying 440 Hz mono tone at 44.1 kHz, made with
    // lame -b 64 -m m. Its gapless header gives the encoder's delay and padding, so the decoded
    // length is exactly what was encoded.
    auto file = fixture ("tone.mp3");
    // Stops early when the fixture cannot be found, instead of failing every check below.
    ASSERT_TRUE (file.existsAsFile());

    processor.loadSampleIntoPad (0, file);

    EXPECT_EQ (processor.sampleNames[0], "tone");
    // Half a second at 44.1 kHz. It is exact only if the encoder's delay and padding are trimmed.
    ASSERT_EQ (processor.padLengths[0], 22050);
    auto& audio = processor.padBuffers[0];
    EXPECT_GT (audio.getMagnitude (0, 0, 22050), 0.2f);
    // Compared exactly, not within a tolerance: the mono channel must be copied unchanged to both
    // sides.
    for (int f = 0; f < 22050; ++f)
        ASSERT_EQ (audio.getSample (0, f), audio.getSample (1, f)) << "a mono file plays the same on both channels, frame " << f;
    EXPECT_NEAR (TestAudio::measuredFrequency (audio, 0, 44100.0), 440.0, 0.5);
}

TEST_F (PadLoading, NamesDropOnlyTheLastExtension)
{
    // Only the final extension is stripped. A name that is nothing but an extension keeps it
    // whole.
    for (auto [fileName, name] : { std::pair { "snare.01.wav", "snare.01" }, std::pair { ".wav", ".wav" },
                                   std::pair { "Kick Deep.flac", "Kick Deep" } })
    {
        processor.loadSampleIntoPad (1, TestAudio::writeConstant (folder / fileName, 10, 0.1f));
        EXPECT_EQ (processor.sampleNames[1], name) << fileName;
    }
}

TEST_F (PadLoading, TheSameFileInTwoPadsGivesEachItsOwnAudio)
{
    auto file = TestAudio::writeConstant (folder / "shared.wav", 100, 0.3f);
    processor.loadSampleIntoPad (0, file);
    processor.loadSampleIntoPad (1, file);

    // Different read pointers show each pad owns its buffer rather than sharing one decoded copy.
    EXPECT_NE (processor.padBuffers[0].getReadPointer (0), processor.padBuffers[1].getReadPointer (0));
    EXPECT_EQ (processor.padLengths[1], 100);
}

// Each of these must be refused with the pad left exactly as it was.
struct BadFile { const char* what; std::function<juce::File (const TestAudio::TempFolder&)> make; };
void PrintTo (const BadFile& f, std::ostream* out) { *out << f.what; }

juce::File bytes (const TestAudio::TempFolder& f, const char* name, const juce::MemoryBlock& block)
{
    return TestAudio::writeBytes (f / name, block.getData(), block.getSize());
}

// The rates of 1 Hz, 999 Hz, 384 kHz and 800 kHz bracket the 1 kHz to 192 kHz range another test
// loads, so both edges are pinned.
const BadFile badFiles[] = {
    { "a missing file", [] (auto& f) { return f / "missing.wav"; } },
    { "a directory", [] (auto& f) { auto d = f / "folder.wav"; d.createDirectory(); return d; } },
    { "an empty path", [] (auto&) { return juce::File(); } },
    { "an extension no format claims", [] (auto& f) { auto file = TestAudio::writeConstant (f / "good.wav", 50, 0.2f);
                                                      // Valid WAV audio under a .txt name, so the refusal
                                                      // must come from the extension, not from the bytes.
                                                      auto moved = f / "good.txt"; file.moveFileTo (moved); return moved; } },
    { "no extension", [] (auto& f) { auto file = TestAudio::writeConstant (f / "k.wav", 50, 0.2f);
                                     auto moved = f / "KICK"; file.moveFileTo (moved); return moved; } },
    { "a broken Ogg file", [] (auto& f) { return TestAudio::writeBytes (f / "x.ogg", "OggS", 4); } },
    { "undecodable bytes", [] (auto& f) { return TestAudio::writeBytes (f / "noise.wav", "this is not audio at all", 24); } },
    { "an empty file", [] (auto& f) { return TestAudio::writeBytes (f / "empty.flac", "", 0); } },
    { "a WAV that states audio but holds none", [] (auto& f) { return bytes (f, "cut.wav", Crafted::wav ({ 1, 2, 44100, 16, 40000, 0 })); } },
    { "a WAV at 1 Hz", [] (auto& f) { return bytes (f, "slow.wav", Crafted::wav ({ 1, 1, 1, 8, 2796, 2796 })); } },
    { "a WAV at 384 kHz", [] (auto& f) { return TestAudio::writeConstant (f / "fast.wav", 100, 0.5f, 384000.0); } },
    { "a WAV at 999 Hz", [] (auto& f) { return bytes (f, "slow.wav", Crafted::wav ({ 1, 1, 999, 8, 2796, 2796 })); } },
    { "a WAV at 800 kHz", [] (auto& f) { return bytes (f, "fast.wav", Crafted::wav ({ 1, 1, 800000, 8, 2796, 2796 })); } },
    { "a 12-bit PCM WAV", [] (auto& f) { return bytes (f, "twelve.wav", Crafted::wav ({ 1, 2, 44100, 12, 300, 300 })); } },
    { "a WAV with no channels", [] (auto& f) { return bytes (f, "none.wav", Crafted::wav ({ 1, 0, 44100, 16, 64, 64 })); } },
    { "a WAV with very wide frames", [] (auto& f) { return bytes (f, "wide.wav", Crafted::wav ({ 1, 30000, 44100, 32, 240000, 240000 })); } },
    { "a WAV with a zero sample rate", [] (auto& f) { return bytes (f, "still.wav", Crafted::wav ({ 1, 2, 0, 16, 400, 400 })); } },
    { "an AIFF with 4-bit frames", [] (auto& f) { return bytes (f, "zero.aiff", Crafted::aiff ({ 2, 100, 4, 44100.0, 100 })); } },
    { "an AIFF with very wide frames", [] (auto& f) { return bytes (f, "wide.aif", Crafted::aiff ({ 32000, 2, 32, 44100.0, 256000 })); } },
    { "an AIFF claiming a negative frame count", [] (auto& f) { return bytes (f, "neg.aiff", Crafted::aiff ({ 2, 0x80000000u, 16, 44100.0, 400 })); } },
    { "a FLAC claiming billions of frames", [] (auto& f) { return bytes (f, "endless.flac", Crafted::flacClaiming (0xfffffffffULL)); } },
    { "a FLAC of unknown length holding nothing", [] (auto& f) { return bytes (f, "nothing.flac", Crafted::flacClaiming (0)); } },
};

class RefusedFile : public PadLoading, public ::testing::WithParamInterface<BadFile> {};

TEST_P (RefusedFile, LeavesThePadExactlyAsItWas)
{
    // A 300-frame constant at 0.25 is loaded, and one block with a note is rendered, so the pad is
    // playing when the bad file arrives.
    processor.loadSampleIntoPad (4, TestAudio::writeConstant (folder / "before.wav", 300, 0.25f));
    renderBlocks (processor, 64, 64, { { 0, 64, 127 } });
    auto before = snapshot (4);
    auto positionBefore = processor.playPositions[4].load();

    processor.loadSampleIntoPad (4, GetParam().make (folder));

    EXPECT_TRUE (snapshot (4) == before) << GetParam().what;
    EXPECT_EQ (processor.playPositions[4].load(), positionBefore) << "a refused file does not stop the pad";
    // The next block, with no new note, must still carry the old sample's level.
    EXPECT_EQ (renderBlocks (processor, 64, 64).getSample (0, 0), clipped (0.25f)) << "the old sample plays on";
}

INSTANTIATE_TEST_SUITE_P (BadInput, RefusedFile, ::testing::ValuesIn (badFiles));

// A header can state more audio than the file holds: a recording cut short, or a writer that
// never went back to finalise its sizes. The pad gets what the file really holds.
struct ShortFile
{
    const char* what;
    std::function<juce::File (const TestAudio::TempFolder&)> make;
    // Frames the bytes really hold. For example, 100 data bytes of 16-bit stereo at 4 bytes a
    // frame give 25 frames, and 102 bytes still give 25 because the partial frame is dropped.
    int framesHeld;
    std::function<float (int frame)> left; // the file's own left channel, from the bytes it holds
};

// Crafted::wav writes byte i as i * 7, Crafted::aiff as i * 5: 16-bit stereo frames from those.
float craftedWavLeft (int frame) { auto i = 4 * frame; return (float) (juce::int16) ((juce::uint8) (i * 7) | (juce::uint8) ((i + 1) * 7) << 8) / 32768.0f; }
// AIFF samples are big-endian, so the first byte is the high one, whereas the WAV version puts it
// low. Frame 1: bytes 4 and 5 are 20 and 25, so 20 × 256 + 25 = 5145, and 5145 / 32768 ≈ 0.157.
float craftedAiffLeft (int frame) { auto i = 4 * frame; return (float) (juce::int16) ((juce::uint8) (i * 5) << 8 | (juce::uint8) ((i + 1) * 5)) / 32768.0f; }

juce::File realFlac (const TestAudio::TempFolder& f)
{
    return TestAudio::write (f / "source/real.flac", 2, 10000, 44100.0, TestAudio::ramp, 16);
}

// Each row pairs a file whose header states more than it holds with the frame count the pad must
// end up with.
const ShortFile shortFiles[] = {
    { "a WAV cut short", [] (auto& f) { return bytes (f, "cut.wav", Crafted::wav ({ 1, 2, 44100, 16, 40000, 100 })); }, 25, craftedWavLeft },
    { "a WAV cut after its first frame", [] (auto& f) { return bytes (f, "one.wav", Crafted::wav ({ 1, 2, 44100, 16, 40000, 4 })); }, 1, craftedWavLeft },
    { "a WAV cut inside a frame", [] (auto& f) { return bytes (f, "cut.wav", Crafted::wav ({ 1, 2, 44100, 16, 40000, 102 })); }, 25, craftedWavLeft },
    { "a WAV whose data size was never finalised", [] (auto& f) { return bytes (f, "open.wav", Crafted::wav ({ 1, 2, 44100, 16, 0xffffffffu, 4000 })); }, 1000, craftedWavLeft },
    { "a WAV claiming four billion bytes", [] (auto& f) { return bytes (f, "huge.wav", Crafted::wav ({ 1, 2, 44100, 16, 0xfffffff0u, 64 })); }, 16, craftedWavLeft },
    { "an AIFF cut short", [] (auto& f) { return bytes (f, "cut.aif", Crafted::aiff ({ 2, 1000, 16, 44100.0, 400, 4008 })); }, 100, craftedAiffLeft },
    { "an AIFF claiming two billion frames", [] (auto& f) { return bytes (f, "long.aiff", Crafted::aiff ({ 2, 0x7fffffffu, 16, 44100.0, 400, 0x7ffffff0u })); }, 100, craftedAiffLeft },
    { "a FLAC claiming billions of frames", [] (auto& f) { return bytes (f, "long.flac", Crafted::withFlacLength (realFlac (f), 0xfffffffffULL)); }, 10000,
      [] (int frame) { return TestAudio::ramp (0, frame); } },
    { "a FLAC of unknown length", [] (auto& f) { return bytes (f, "stream.flac", Crafted::withFlacLength (realFlac (f), 0)); }, 10000,
      [] (int frame) { return TestAudio::ramp (0, frame); } },
};

class ShortFileLoads : public PadLoading, public ::testing::WithParamInterface<ShortFile> {};

TEST_P (ShortFileLoads, WithWhatItReallyHolds)
{
    auto& shortFile = GetParam();
    auto file = shortFile.make (folder);

    processor.loadSampleIntoPad (2, file);

    ASSERT_EQ (processor.padLengths[2], shortFile.framesHeld) << shortFile.what;
    EXPECT_EQ (processor.samplePaths[2], file.getFullPathName());

    // First, middle and last frames are checked against the file's own left channel, within 1e-4,
    // a few 16-bit steps.
    for (auto frame : { 0, shortFile.framesHeld / 2, shortFile.framesHeld - 1 })
        EXPECT_NEAR (processor.padBuffers[2].getSample (0, frame), shortFile.left (frame), 1.0e-4) << shortFile.what << ", frame " << frame;

    // The first rendered sample must be the file's first frame, so playback starts at the audio
    // that was actually read.
    auto out = renderBlocks (processor, 64, 64, { { 0, 62, 127 } });
    EXPECT_NEAR (out.getSample (0, 0), clipped (shortFile.left (0)), 1.0e-4) << shortFile.what;
}

INSTANTIATE_TEST_SUITE_P (HeadersStatingTooMuch, ShortFileLoads, ::testing::ValuesIn (shortFiles));

TEST_F (PadLoading, AFlacCutShortLoadsTheFramesItStillHolds)
{
    juce::MemoryBlock whole;
    realFlac (folder).loadFileAsData (whole);
    // Keeps two thirds of a real FLAC's bytes, cutting it mid-stream.
    auto file = TestAudio::writeBytes (folder / "cut.flac", whole.getData(), whole.getSize() * 2 / 3);

    processor.loadSampleIntoPad (0, file);

    EXPECT_GT (processor.padLengths[0], 0);
    EXPECT_LT (processor.padLengths[0], 10000);
    // With 10000 frames encoded, whole-frame decoding leaves a non-zero multiple of 4096 below
    // 10000.
    EXPECT_EQ (processor.padLengths[0] % 4096, 0) << "whole FLAC frames only";
    // Channel 1 at frame 100 still matches the ramp, so what was decoded is the start of the file.
    EXPECT_NEAR (processor.padBuffers[0].getSample (1, 100), TestAudio::ramp (1, 100), 1.0e-4);
}

TEST_F (PadLoading, RatesFrom1kHzTo192kHzLoad)
{
    // Each file is at the session's own rate, so no conversion changes its 100-frame length, and
    // both ends of the range load.
    processor.prepareToPlay (1000.0, 64);
    processor.loadSampleIntoPad (0, TestAudio::writeConstant (folder / "low.wav", 100, 0.5f, 1000.0));
    EXPECT_EQ (processor.padLengths[0], 100);

    processor.prepareToPlay (192000.0, 64);
    processor.loadSampleIntoPad (1, TestAudio::writeConstant (folder / "high.wav", 100, 0.5f, 192000.0));
    EXPECT_EQ (processor.padLengths[1], 100);
}

TEST_F (PadLoading, AFifoNamedLikeASampleIsNeverOpened)
{
    // Opening a FIFO for reading waits for a writer: forever, on the message thread.
    auto fifo = folder / "x.wav";
    // Makes a named pipe under a .wav name, readable and writable by the owner only.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    processor.loadSampleIntoPad (4, TestAudio::writeConstant (folder / "before.wav", 300, 0.25f));

    // The load runs on its own thread, so a blocked open shows up as a timeout rather than a hung
    // test.
    auto load = std::async (std::launch::async, [&] { processor.loadSampleIntoPad (4, fifo); });

    if (load.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
    {
        // Give the blocked open its writer, so the test fails rather than hangs.
        auto writer = open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing succeeds only while a reader is waiting. Closing it at
        // once lets that reader see end of file.
        if (writer >= 0)
            close (writer);
        // The load must finish before the test fails, so the thread is done with the processor
        // first.
        load.wait();
        FAIL() << "the load opened the FIFO and waited";
    }

    // The pad must still hold before.wav and its 300 frames.
    EXPECT_EQ (processor.sampleNames[4], "before");
    EXPECT_EQ (processor.padLengths[4], 300);
}
}
