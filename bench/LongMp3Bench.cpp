// What an MP3 far longer than a pad takes costs to refuse: a 100 MB MP3 beside a 1 MB one (which
// loads), each loaded into one pad of a 48 kHz session. The reader decodes to one frame past
// the limit at most, so both cost about what the limit does. Beside them, what a scan of the
// whole 100 MB stream (mpg123_scan, frame headers only) costs: the price of learning its length
// up front, which the reader no longer pays.

#include "BenchFixtures.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>

namespace
{
juce::File folder()
{
    static auto f = [] {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench/long-mp3");
        dir.createDirectory();
        return dir;
    }();
    return f;
}

// About a megabyte of 320 kbit/s MP3 (26 s of a tone), without the header frame that states a
// stream's length, so copies of it joined end to end make one longer stream.
juce::File megabyteMp3()
{
    static auto file = [] {
        auto wav = BenchFixtures::writeWav (folder().getChildFile ("26s.wav"), 26.0, 44100.0);
        auto mp3 = BenchFixtures::encodeMp3 (wav, folder().getChildFile ("1MB.mp3"), { "--cbr", "-b", "320", "-t" });
        wav.deleteFile();
        return mp3;
    }();
    return file;
}

juce::File hundredMegabyteMp3()
{
    static auto file = [] {
        auto big = folder().getChildFile ("100MB.mp3");
        juce::MemoryBlock one;

        if (! megabyteMp3().loadFileAsData (one))
            return juce::File();

        big.deleteFile();
        juce::FileOutputStream out (big);
        while (out.getPosition() < 100 * 1000 * 1000)
            out.write (one.getData(), one.getSize());
        return big;
    }();
    return file;
}

void BM_LongMp3Load (benchmark::State& state, juce::File (*make)())
{
    auto file = make();

    if (! file.existsAsFile())
        return state.SkipWithError ("the file could not be made (lame missing?)");

    PellowickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    bool loaded = false;

    for (auto _ : state)
        loaded = processor.loadSampleIntoPad (0, file);

    state.counters["MB"] = (double) file.getSize() / 1.0e6;
    state.counters["loaded"] = loaded ? 1 : 0;
    state.counters["pad_seconds"] = processor.padLengths[0] / 48000.0;
}

// The cost the reader no longer pays: libmpg123 scanning the whole 100 MB stream.
void BM_LongMp3Floor_ScanWholeStream (benchmark::State& state)
{
    auto path = hundredMegabyteMp3().getFullPathName().toStdString();

    for (auto _ : state)
    {
        auto* handle = mpg123_new (nullptr, nullptr);
        mpg123_param (handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_open (handle, path.c_str());
        mpg123_scan (handle);
        benchmark::DoNotOptimize (mpg123_length (handle));
        mpg123_delete (handle);
    }
}
}

BENCHMARK_CAPTURE (BM_LongMp3Load, 1MB, megabyteMp3)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_LongMp3Load, 100MB, hundredMegabyteMp3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LongMp3Floor_ScanWholeStream)->Unit (benchmark::kMillisecond);
