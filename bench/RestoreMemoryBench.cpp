// The peak heap of restoring a twelve-pad kit of 2-second 44.1 kHz stereo files into a 48 kHz
// host, next to the audio the restored kit holds (each pad's 48 kHz audio and its 44.1 kHz
// source, kept for rate changes). Into a fresh instance, and over a kit already loaded.

#include "BenchFixtures.h"
#include "PeakHeap.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
juce::MemoryBlock twoSecondKitState()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench/two-second-kit");

    for (int i = 0; i < 12; ++i)
        if (! folder.getChildFile ("hit" + juce::String (i) + ".wav").existsAsFile())
            BenchFixtures::writeWav (folder.getChildFile ("hit" + juce::String (i) + ".wav"), 2.0, 44100.0);

    PellowickAudioProcessor source;
    source.loadSampleFolder (folder);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}

constexpr double megabyte = 1024.0 * 1024.0;
// Per pad: 2 s at 48 kHz and at 44.1 kHz, two float channels each.
constexpr double audioHeld = 12.0 * 2.0 * 4.0 * (96000.0 + 88200.0) / megabyte;

void BM_RestoreTwelveTwoSecondPadsAt48k (benchmark::State& state)
{
    static const auto saved = twoSecondKitState();
    const bool overAKit = state.range (0) != 0;
    double peak = 0.0, kept = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<PellowickAudioProcessor>();
        processor->prepareToPlay (48000.0, 512);

        if (overAKit)
            processor->setStateInformation (saved.getData(), (int) saved.getSize());

        auto before = PeakHeap::current();
        PeakHeap::resetPeak();
        state.ResumeTiming();

        processor->setStateInformation (saved.getData(), (int) saved.getSize());

        state.PauseTiming();
        peak = ((double) PeakHeap::peak() - (double) before) / megabyte;
        kept = ((double) PeakHeap::current() - (double) before) / megabyte; // over a kit, what replaced it
        processor.reset();
        state.ResumeTiming();
    }

    state.counters["peak_MB"] = peak;       // the most the restore held at once, above what was there before
    state.counters["kept_MB"] = kept;       // what it still holds when done
    state.counters["audio_MB"] = audioHeld; // the audio of the restored kit, counted by hand
}
}

BENCHMARK (BM_RestoreTwelveTwoSecondPadsAt48k)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
