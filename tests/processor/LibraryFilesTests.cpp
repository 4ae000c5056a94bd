// What a real drum library holds, and what becomes of each file: files read by what they hold,
// not their names; files of more than two channels folded to stereo; files that cannot be used
// refused with a reason, passed over by the deal at no cost to it, and marked on a pad that
// names one wherever a pad names a file.

#include "processor/AudioFileDecoder.h"
#include "processor/SampleRateConverter.h"
#include "support/CraftedFiles.h"
#include "support/DealSeed.h"
#include "support/ProcessorHarness.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using Refusal = AudioFileDecoder::Refusal;

// A file of `seconds` of a quiet tone in the format its extension names, at a rate that keeps
// it small (MP3 through lame at 8 kHz, the others at 1 kHz), or `frames` frames when given.
juce::File toneFile (const juce::File& file, double seconds)
{
    const auto isMp3 = file.hasFileExtension ("mp3");
    const auto rate = isMp3 ? 8000.0 : 1000.0;
    const auto frames = (int) std::llround (seconds * rate);
    auto tone = [] (int, int frame) { return 0.25f * (float) std::sin (0.3 * frame); };

    if (! isMp3)
        return TestAudio::write (file, 1, frames, rate, tone, 16);

    auto wav = TestAudio::write (file.withFileExtension (".source.wav"), 1, frames, rate, tone, 16);
    return TestAudio::encodeMp3 (wav, file, { "--cbr", "-b", "24", "-m", "m" });
}

// A file holding one format's bytes under another's name.
juce::File renamed (const juce::File& written, const juce::String& newName)
{
    auto target = written.getSiblingFile (newName);
    EXPECT_TRUE (written.moveFileTo (target));
    return target;
}

struct FileRow
{
    const char* what;
    std::function<juce::File (const juce::File& folder)> make;
    Refusal expected; // none: loads
};

void PrintTo (const FileRow& row, std::ostream* out) { *out << row.what; }

const FileRow fileRows[] = {
    { "AIFF data named .wav", [] (auto& f) { return renamed (toneFile (f / "snare.aiff", 0.2), "snare.wav"); }, Refusal::none },
    { "FLAC named .mp3", [] (auto& f) { return renamed (toneFile (f / "kick.flac", 0.2), "kick.mp3"); }, Refusal::none },
    { "WAV named .aif", [] (auto& f) { return renamed (toneFile (f / "hat.wav", 0.2), "hat.aif"); }, Refusal::none },
    { "MP3 named .flac", [] (auto& f) { return renamed (toneFile (f / "tom.mp3", 0.2), "tom.flac"); }, Refusal::none },
    { "text named .wav", [] (auto& f) { return TestAudio::writeBytes (f / "notes.wav", "not audio, just notes", 21); }, Refusal::notAudio },
    { "29.9 s WAV", [] (auto& f) { return toneFile (f / "crash.wav", 29.9); }, Refusal::none },
    { "30.1 s WAV", [] (auto& f) { return toneFile (f / "crash.wav", 30.1); }, Refusal::tooLong },
    { "29.9 s AIFF", [] (auto& f) { return toneFile (f / "crash.aiff", 29.9); }, Refusal::none },
    { "30.1 s AIFF", [] (auto& f) { return toneFile (f / "crash.aiff", 30.1); }, Refusal::tooLong },
    { "29.9 s FLAC", [] (auto& f) { return toneFile (f / "crash.flac", 29.9); }, Refusal::none },
    { "30.1 s FLAC", [] (auto& f) { return toneFile (f / "crash.flac", 30.1); }, Refusal::tooLong },
    { "29.9 s MP3", [] (auto& f) { return toneFile (f / "crash.mp3", 29.9); }, Refusal::none },
    { "30.1 s MP3", [] (auto& f) { return toneFile (f / "crash.mp3", 30.1); }, Refusal::tooLong },
    { "0-frame WAV", [] (auto& f) { return toneFile (f / "empty.wav", 0.0); }, Refusal::noAudio },
    { "0-frame AIFF", [] (auto& f) { return toneFile (f / "empty.aiff", 0.0); }, Refusal::noAudio },
    { "0-frame FLAC", [] (auto& f) { return toneFile (f / "empty.flac", 0.0); }, Refusal::noAudio },
};

class LibraryFile : public ::testing::TestWithParam<FileRow>
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
};

TEST_P (LibraryFile, IsReadByWhatItHoldsAndRefusedWithItsReason)
{
    auto file = GetParam().make (folder.get());
    auto why = Refusal::damaged;
    auto decoded = AudioFileDecoder::decode (processor.formatManager, file, &why);

    EXPECT_EQ (why, GetParam().expected);
    EXPECT_EQ (decoded.has_value(), GetParam().expected == Refusal::none);

    if (decoded.has_value())
    {
        EXPECT_GT (decoded->audio->getMagnitude (0, 0, decoded->audio->getNumSamples()), 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, LibraryFile, ::testing::ValuesIn (fileRows));

TEST (LibraryFileReasons, AreWordsAMusicianReads)
{
    EXPECT_EQ (AudioFileDecoder::describe (Refusal::tooLong), "longer than 30 seconds");
    EXPECT_EQ (AudioFileDecoder::describe (Refusal::notAudio), "not an audio file");
    EXPECT_EQ (AudioFileDecoder::describe (Refusal::damaged), "damaged");
    EXPECT_EQ (AudioFileDecoder::describe (Refusal::noAudio), "holds no audio");
}

TEST (LibraryFileMp3, AnEmptyMp3IsRefused)
{
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
    auto wav = TestAudio::write (folder / "empty.wav", 1, 0, 8000.0, [] (int, int) { return 0.0f; }, 16);
    auto mp3 = TestAudio::encodeMp3 (wav, folder / "empty.mp3", { "--cbr", "-b", "24", "-m", "m" });

    EXPECT_FALSE (processor.loadSampleIntoPad (0, mp3));
}

//== more than two channels ====================================================
struct ChannelRow
{
    const char* extension;
    int channels;
    int channelWithAudio;
    float left, right; // what a sample of 0.5 on that channel becomes on each side
};

void PrintTo (const ChannelRow& row, std::ostream* out)
{
    *out << row.channels << "-channel " << row.extension << ", audio on channel " << row.channelWithAudio;
}

constexpr float minus3dB = 0.70710678f;

const ChannelRow channelRows[] = {
    // 5.1 (L R C LFE Ls Rs), named by the header: the usual downmix.
    { ".wav", 6, 0, 0.5f, 0.0f },
    { ".wav", 6, 2, 0.5f * minus3dB, 0.5f * minus3dB },
    { ".wav", 6, 3, 0.5f * minus3dB, 0.5f * minus3dB },
    { ".wav", 6, 4, 0.5f * minus3dB, 0.0f },
    { ".wav", 6, 5, 0.0f, 0.5f * minus3dB },
    { ".flac", 6, 2, 0.5f * minus3dB, 0.5f * minus3dB },
    // 7.1: the last two channels are a left and a right pair too.
    { ".wav", 8, 6, 0.5f * minus3dB, 0.0f },
    { ".wav", 8, 7, 0.0f, 0.5f * minus3dB },
    { ".flac", 8, 7, 0.0f, 0.5f * minus3dB },
    // Any other layout: odd channels left, even ones right, each side their average.
    { ".wav", 4, 3, 0.0f, 0.25f },
    { ".aiff", 4, 2, 0.25f, 0.0f },
    { ".wav", 3, 2, 0.25f, 0.0f },
    { ".wav", 3, 1, 0.0f, 0.5f },
};

class ManyChannels : public ::testing::TestWithParam<ChannelRow> {};

TEST_P (ManyChannels, FoldToStereoLosingNoChannel)
{
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
    auto& row = GetParam();
    auto file = TestAudio::write (folder / (juce::String ("surround") + row.extension), row.channels, 64, 44100.0,
                                  [&row] (int channel, int) { return channel == row.channelWithAudio ? 0.5f : 0.0f; }, 24);

    auto decoded = AudioFileDecoder::decode (processor.formatManager, file);

    ASSERT_TRUE (decoded.has_value());
    EXPECT_FALSE (decoded->isMono);
    EXPECT_NEAR (decoded->audio->getSample (0, 10), row.left, 1.0e-4f);
    EXPECT_NEAR (decoded->audio->getSample (1, 10), row.right, 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (Table, ManyChannels, ::testing::ValuesIn (channelRows));

//== the deal =================================================================
class RefusedPicks : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    // A refused file of each kind in turn: not audio, too long, empty, damaged.
    static juce::File refusedFile (const juce::File& file, int kind)
    {
        switch (kind % 4)
        {
            case 0: return TestAudio::writeBytes (file, "junk", 4);
            case 1: return toneFile (file, 30.1);
            case 2: return toneFile (file, 0.0);
            default:
            {
                auto header = Crafted::wav ({ 1, 1, 44100, 16, 200, 0 }); // claims audio it does not carry
                return TestAudio::writeBytes (file, header.getData(), header.getSize());
            }
        }
    }
};

TEST_F (RefusedPicks, APoolOfMostlyRefusedFilesStillFillsEveryPad)
{
    juce::StringArray good;
    for (int i = 0; i < 3; ++i)
        good.add (TestAudio::writeConstant (folder / "lib" / ("good" + juce::String (i) + ".wav"), 16, 0.1f).getFullPathName());
    for (int i = 0; i < 20; ++i)
        refusedFile (folder / "lib" / "junk" / ("refused" + juce::String (i) + ".wav"), i);

    processor.loadSampleFolder (folder / "lib");

    for (int pad = 0; pad < numPads; ++pad)
    {
        EXPECT_TRUE (good.contains (processor.samplePaths[(size_t) pad])) << "pad " << pad << ": " << processor.samplePaths[(size_t) pad];
        EXPECT_GT (processor.padLengths[pad], 0);
    }

    auto passedOver = processor.takePassedOver();
    EXPECT_EQ (processor.samplePool.size() + passedOver.count(), 23) << "each refused pick left the pool once";
    EXPECT_GE (passedOver.count(), 1) << "twelve pads and three good files: the deal drew junk";
    EXPECT_TRUE (passedOver.report().startsWith (juce::String (passedOver.count()) + (passedOver.count() == 1 ? " file" : " files")
                                                 + " could not be used: ")) << passedOver.report();
    EXPECT_EQ (processor.takePassedOver().count(), 0) << "told once";
}

TEST_F (RefusedPicks, PassedOverFilesAreToldInOneLine)
{
    PassedOverFiles files;
    for (int i = 0; i < 3; ++i)
        files.add (Refusal::tooLong);
    EXPECT_EQ (files.report(), "3 files could not be used: longer than 30 seconds");

    files.add (Refusal::notAudio);
    EXPECT_EQ (files.report(), "4 files could not be used: 1 not an audio file, 3 longer than 30 seconds");
    EXPECT_EQ (PassedOverFiles().report(), "");
}

// Over random pools of loadable and refused files: a deal whose pick is refused never leaves the
// pad as it was while the pool holds a loadable file; with none left, the pad stays as it was.
TEST_F (RefusedPicks, ARefusedPickNeverLeavesAPadAsItWasWhileALoadableFileRemains)
{
    juce::Random random (DealSeed::current());
    auto before = TestAudio::writeConstant (folder / "before.wav", 16, 0.3f);

    for (int trial = 0; trial < 40; ++trial)
    {
        TestAudio::TempFolder pool;
        const auto numGood = random.nextInt (4), numRefused = 1 + random.nextInt (10);
        std::set<juce::String> good;

        for (int i = 0; i < numGood; ++i)
            good.insert (TestAudio::writeConstant (pool / ("good" + juce::String (i) + ".wav"), 16, 0.1f).getFullPathName());
        for (int i = 0; i < numRefused; ++i)
            refusedFile (pool / ("refused" + juce::String (i) + ".wav"), random.nextInt (4));

        PellowickAudioProcessor fresh;
        fresh.sampleFolder = pool.get();
        fresh.scanSampleFolder();
        const auto pad = random.nextInt (numPads);
        ASSERT_TRUE (fresh.loadSampleIntoPad (pad, before));

        fresh.randomizePad (pad);

        if (numGood > 0)
        {
            ASSERT_EQ (good.count (fresh.samplePaths[(size_t) pad]), 1u) << "trial " << trial << " pad " << pad;
        }
        else
        {
            ASSERT_EQ (fresh.samplePaths[(size_t) pad], before.getFullPathName()) << "trial " << trial << ": nothing to deal";
        }

        ASSERT_GT (fresh.padLengths[pad], 0);
        ASSERT_LE (fresh.takePassedOver().count(), numRefused);
    }
}

//== every place a pad names a file ===========================================
struct PlaceRow
{
    const char* place;
    // Has pad 0 name `file` (saved in `library`) the way this place does.
    std::function<void (PellowickAudioProcessor&, const juce::File& file, const juce::File& library)> name;
};

void PrintTo (const PlaceRow& row, std::ostream* out) { *out << row.place; }

const PlaceRow placeRows[] = {
    { "a host's state restore", [] (auto& p, auto& file, auto& library) {
          TestState::restore (p, TestState::bytes (TestState::tree (library.getFullPathName(), true,
                                                                    { { false, file.getFullPathName(), file.getFileNameWithoutExtension() } }))); } },
    { "Back or Forward (and a kit pick)", [] (auto& p, auto& file, auto& library) {
          std::array<juce::String, numPads> paths, names;
          paths[0] = file.getFullPathName();
          names[0] = file.getFileNameWithoutExtension();
          p.restorePads (library, paths, names, {}); } },
    { "a kit's saved sample", [] (auto& p, auto& file, auto& library) { p.loadSavedSample (0, file.getFullPathName(), library); } },
    { "Locate folder", [] (auto& p, auto& file, auto& library) {
          // Saved where the library was before it moved: missing, until located where it is now.
          auto oldLibrary = library.getSiblingFile ("old-place");
          auto oldPath = oldLibrary.getChildFile (file.getRelativePathFrom (library)).getFullPathName();
          TestState::restore (p, TestState::bytes (TestState::tree (oldLibrary.getFullPathName(), true,
                                                                    { { false, oldPath, file.getFileNameWithoutExtension() } })));
          ASSERT_TRUE (p.missingSamples.isMissing (0));
          p.relocateSamples (library); } },
};

class RefusedWhereAPadNamesIt : public ::testing::TestWithParam<PlaceRow>
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
};

TEST_P (RefusedWhereAPadNamesIt, MarksThePadWithTheReasonAndKeepsItsPathAndName)
{
    auto library = folder / "library";
    auto file = toneFile (library / "Cymbals" / "gong.wav", 30.1);
    TestAudio::writeConstant (library / "Kicks" / "kick.wav", 16, 0.2f);
    processor.loadSampleIntoPad (0, TestAudio::writeConstant (folder / "before.wav", 16, 0.3f));

    GetParam().name (processor, file, library);

    EXPECT_EQ (processor.missingSamples.refusalOf (0), "longer than 30 seconds");
    EXPECT_FALSE (processor.missingSamples.isMissing (0)) << "it is there: no folder to locate";
    EXPECT_EQ (processor.sampleNames[0], "gong");
    EXPECT_TRUE (processor.samplePaths[0].endsWith ("Cymbals/gong.wav")) << processor.samplePaths[0];
    EXPECT_EQ (processor.padLengths[0], 0) << "the sample it had no longer plays under this name";

    processor.loadSampleIntoPad (0, library / "Kicks" / "kick.wav");
    EXPECT_EQ (processor.missingSamples.refusalOf (0), "") << "a pad that plays again is no longer refused";
}

INSTANTIATE_TEST_SUITE_P (Table, RefusedWhereAPadNamesIt, ::testing::ValuesIn (placeRows));

//== a library as downloaded ==================================================
// Long cymbal tails, a loop past ten seconds, a snare whose ".wav" holds AIFF data, hidden
// files, and the "__MACOSX" twins a zip archive leaves: every drum sound it holds is dealt and
// plays whole, and nothing else is in the pool.
TEST (DownloadedLibrary, EveryDrumSoundItHoldsIsDealtAndPlaysWhole)
{
    TestAudio::TempFolder folder;
    auto library = folder / "Acoustic Kit";
    auto cymbal = [] (int channel, int frame) { return 0.2f * (float) std::sin (0.05 * frame + channel) * std::exp (-(float) frame / 100000.0f); };
    juce::StringArray sounds;

    for (auto* name : { "Cymbals/Crash 1.wav", "Cymbals/Ride.wav", "Cymbals/Open Hat.flac" })
        sounds.add (TestAudio::write (library / name, 2, 12 * 22050, 22050.0, cymbal, 16).getFullPathName());
    sounds.add (TestAudio::write (library / "Loops/Groove 10.5s.aiff", 2, (int) (10.5 * 11025), 11025.0, cymbal, 16).getFullPathName());
    sounds.add (renamed (TestAudio::write (library / "Snares/Snare.aif", 1, 4410, 44100.0, cymbal, 24), "Snare.wav").getFullPathName());
    sounds.add (TestAudio::write (library / "Kicks/Kick.wav", 1, 4410, 44100.0, cymbal, 24).getFullPathName());

    const char appleDouble[] = "\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ";
    for (auto* junk : { "Kicks/._Kick.wav", "Snares/._Snare.wav", "__MACOSX/Kicks/._Kick.wav", "__MACOSX/Cymbals/Ride.wav",
                        ".hidden.wav", ".Trash/Old Kick.wav" })
        TestAudio::writeBytes (library / junk, appleDouble, sizeof (appleDouble) - 1);

    PellowickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    processor.loadSampleFolder (library);

    auto pool = processor.samplePool, expected = sounds;
    pool.sort (false);
    expected.sort (false);
    EXPECT_EQ (pool, expected) << "the pool holds the drum sounds and nothing else";
    EXPECT_EQ (processor.takePassedOver().count(), 0);

    // Six sounds, twelve pads: the first deal gives each sound a pad, and each plays whole.
    std::set<juce::String> dealt (processor.samplePaths.begin(), processor.samplePaths.end());
    EXPECT_EQ (dealt, std::set<juce::String> (sounds.begin(), sounds.end()));

    for (int pad = 0; pad < numPads; ++pad)
    {
        auto source = AudioFileDecoder::decode (processor.formatManager, juce::File (processor.samplePaths[(size_t) pad]));
        ASSERT_TRUE (source.has_value());
        EXPECT_EQ (processor.padLengths[pad], SampleRateConverter::convertedLength (source->audio->getNumSamples(), source->sampleRate, 48000.0))
            << processor.samplePaths[(size_t) pad];
    }
}
}
