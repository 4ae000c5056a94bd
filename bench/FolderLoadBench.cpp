// Whole operations a musician waits for, each next to its floor measured in the same run:
// a folder load (scan + deal twelve pads) at three tree sizes next to a bare directory walk
// plus twelve decodes (and, at 100,000 files, a second floor whose walk also makes the pool's
// strings); a Randomize with a 20,000-file pool, with Keep Roles off and on; a step back and
// forward through the kit history; a state restore and a kit apply of a twelve-pad kit next
// to decoding the twelve files alone.

#include "BenchFixtures.h"
#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "kits/KitHistory.h"
#include "processor/AudioFileDecoder.h"
#include "processor/FolderScanner.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>


namespace
{
juce::StringArray twelveFrom (const juce::File& tree)
{
    auto pool = FolderScanner::findAudioFiles (tree);
    juce::StringArray twelve;
    for (int i = 0; i < 12; ++i)
        twelve.add (pool[i * (pool.size() / 12)]);
    return twelve;
}

void decodeAll (juce::AudioFormatManager& formats, const juce::StringArray& files)
{
    for (auto& path : files)
        benchmark::DoNotOptimize (AudioFileDecoder::decode (formats, juce::File (path)));
}

void BM_FolderLoad (benchmark::State& state)
{
    auto tree = BenchFixtures::fileTree ((int) state.range (0));
    PellowickAudioProcessor processor;
    for (auto _ : state)
        processor.loadSampleFolder (tree);
    state.SetItemsProcessed (state.iterations() * state.range (0)); // per-file cost = 1 / rate
}

// What a folder load's floors start from: the tree, the twelve files dealt from it, the tree's
// path for the bare walk, and the framework's own readers.
struct FloorSetup
{
    explicit FloorSetup (int numFiles)
        : tree (BenchFixtures::fileTree (numFiles)), twelve (twelveFrom (tree)), path (tree.getFullPathName().toRawUTF8())
    {
        formats.registerBasicFormats();
        formats.registerFormat (new juce::MP3AudioFormat(), false);
    }

    juce::File tree;
    juce::StringArray twelve;
    std::string path;
    juce::AudioFormatManager formats;
};

void BM_FolderLoadFloor (benchmark::State& state)
{
    FloorSetup floor ((int) state.range (0));

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (BenchFixtures::bareWalk (floor.path));
        decodeAll (floor.formats, floor.twelve);
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

// A second floor: the walk also makes the pool's strings, which any StringArray pool must.
void BM_FolderLoadWithStringsFloor (benchmark::State& state)
{
    FloorSetup floor ((int) state.range (0));

    for (auto _ : state)
    {
        juce::StringArray pool;
        BenchFixtures::bareWalkCollecting (floor.path, pool);
        benchmark::DoNotOptimize (pool.size());
        decodeAll (floor.formats, floor.twelve);
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

// Argument: Keep Roles off (0) or on (1).
void BM_RandomizeAllPads20k (benchmark::State& state)
{
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (BenchFixtures::fileTree (20000));
    processor.keepRoles = state.range (0) != 0;
    for (auto _ : state)
        processor.randomizeAllPads();
}

// Back to the kit before a Randomize and forward again, in a 20,000-file pool.
void BM_StepBackAndForward20k (benchmark::State& state)
{
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (BenchFixtures::fileTree (20000));
    auto& history = KitHistory::of (processor);
    const auto before = KitApplier::snapshot (processor);
    processor.randomizeAllPads();
    history.recordChange (before, KitApplier::snapshot (processor));

    for (auto _ : state)
    {
        KitApplier::restore (processor, *history.stepBack (KitApplier::snapshot (processor)));
        KitApplier::restore (processor, *history.stepForward (KitApplier::snapshot (processor)));
    }
}

void BM_DecodeTwelveFloor (benchmark::State& state)
{
    FloorSetup floor (20000);
    for (auto _ : state)
        decodeAll (floor.formats, floor.twelve);
}

void BM_StateRestoreTwelvePads (benchmark::State& state)
{
    PellowickAudioProcessor source;
    source.loadSampleFolder (BenchFixtures::oneShots());
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    PellowickAudioProcessor processor;
    for (auto _ : state)
        processor.setStateInformation (saved.getData(), (int) saved.getSize());
}

void BM_KitApplyTwelvePads (benchmark::State& state)
{
    PellowickAudioProcessor source;
    source.loadSampleFolder (BenchFixtures::oneShots());
    auto kitFile = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench/kit.json");
    KitFile::write (kitFile, KitApplier::capture (source));

    PellowickAudioProcessor processor;
    for (auto _ : state)
        KitApplier::apply (processor, *KitFile::read (kitFile));
}

void BM_DecodeTwelveOneShotsFloor (benchmark::State& state)
{
    auto files = FolderScanner::findAudioFiles (BenchFixtures::oneShots());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (auto _ : state)
        decodeAll (formats, files);
}
}

BENCHMARK (BM_FolderLoad)->Arg (1000)->Arg (20000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FolderLoadFloor)->Arg (1000)->Arg (20000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FolderLoadWithStringsFloor)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RandomizeAllPads20k)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StepBackAndForward20k)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeTwelveFloor)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StateRestoreTwelvePads)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KitApplyTwelvePads)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeTwelveOneShotsFloor)->Unit (benchmark::kMillisecond);
