// processBlock with all twelve pads playing, against a bare loop doing the same arithmetic:
// the difference is what the thread-safe handoff and the engine's bookkeeping cost.

#include "BenchFixtures.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int blockSize = 512;
constexpr double padSeconds = 10.0;
// 441000 / 512 is 861 whole blocks; minus one gives 860, so 860 × 512 = 440320 frames stays inside
// the 10 s sample.
constexpr int blocksPerPass = (int) (padSeconds * 44100.0) / blockSize - 1;

void BM_ProcessBlockTwelvePads (benchmark::State& state)
{
    PellowickAudioProcessor processor;
    // The long WAV is rewritten each time this benchmark runs.
    auto file = BenchFixtures::writeWav (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                             .getChildFile ("zorvik-bench/long.wav"), padSeconds, 44100.0);
    for (int i = 0; i < 12; ++i)
        processor.loadSampleIntoPad (i, file);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer allPads, none;
    // Twelve note-ons, notes 60 to 71 at velocity 100, all at sample 0 of the block.
    for (int i = 0; i < 12; ++i)
        allPads.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), 0);

    int block = 0;
    for (auto _ : state)
    {
        // The first block and every 860th retrigger all twelve notes; the blocks between carry no
        // MIDI, so the voices play on without restarting.
        processor.processBlock (buffer, block++ % blocksPerPass == 0 ? allPads : none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_ReferenceLoop (benchmark::State& state)
{
    auto frames = (int) (padSeconds * 44100.0);
    // Each pad holds its left half then its right half in one vector of frames × 2 values.
    std::vector<std::vector<float>> pads (12, std::vector<float> ((size_t) frames * 2, 0.1f));
    std::vector<float> left (blockSize), right (blockSize);
    int position = 0;

    for (auto _ : state)
    {
        // Wraps before a block would read past a channel's end, so position never exceeds frames -
        // 512.
        if (position + blockSize > frames)
            position = 0;

        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);

        for (auto& pad : pads)
        {
            auto* l = pad.data() + position;
            auto* r = pad.data() + frames + position;
            for (int j = 0; j < blockSize; ++j)
            {
                // Each pad is scaled by 0.8 and summed into the block.
                left[(size_t) j] += 0.8f * l[j];
                right[(size_t) j] += 0.8f * r[j];
            }
        }

        for (int j = 0; j < blockSize; ++j)
        {
            // A tanh soft clip of the mix scaled by 0.7 finishes each block.
            left[(size_t) j] = tanhf (0.7f * left[(size_t) j]);
            right[(size_t) j] = tanhf (0.7f * right[(size_t) j]);
        }

        position += blockSize;
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    // Items are frames, so the reported rate is frames per second for both benchmarks.
    state.SetItemsProcessed (state.iterations() * blockSize);
}
}

BENCHMARK (BM_ProcessBlockTwelvePads);
BENCHMARK (BM_ReferenceLoop);
