// Finding a moved library again: "Locate folder…" on a tree of 20,000 and 100,000 files with
// twelve missing pads (a scan, the search, twelve decodes), next to the floor of a folder load
// of the same tree in FolderLoadBench (walk + twelve decodes); and the finding rule alone on a
// 100,000-file pool at its slowest, where every file must be looked for by name.

#include "BenchFixtures.h"
#include "processor/FolderScanner.h"
#include "processor/MovedSampleFinder.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
const juce::File oldPlace ("/nowhere/anna/Samples");

// Twelve pool files of the tree, as a project saved them when the tree was at oldPlace.
juce::StringArray savedPaths (const juce::File& tree, const juce::StringArray& pool)
{
    juce::StringArray paths;
    for (int i = 0; i < 12; ++i)
        paths.add (oldPlace.getChildFile (juce::File (pool[i * (pool.size() / 12)]).getRelativePathFrom (tree)).getFullPathName());
    return paths;
}

juce::MemoryBlock movedProject (const juce::StringArray& paths)
{
    juce::ValueTree tree ("PELLOWICK", { { "sampleFolder", oldPlace.getFullPathName() }, { "folderLoaded", true } });
    for (auto& path : paths)
        tree.appendChild (juce::ValueTree ("PAD", { { "locked", false }, { "samplePath", path }, { "sampleName", "" } }), nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

void BM_LocateFolder (benchmark::State& state)
{
    const auto tree = BenchFixtures::fileTree ((int) state.range (0));
    const auto project = movedProject (savedPaths (tree, FolderScanner::findAudioFiles (tree)));
    PellowickAudioProcessor processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        processor.setStateInformation (project.getData(), (int) project.getSize());
        state.ResumeTiming();

        if (processor.relocateSamples (tree) != 12)
            state.SkipWithError ("not every pad was found");
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

void BM_FindTwelveByName100k (benchmark::State& state)
{
    const auto tree = BenchFixtures::fileTree (100000);
    const auto pool = FolderScanner::findAudioFiles (tree);
    std::vector<MovedSampleFinder::SavedSample> saved;

    // Every folder renamed: nothing is where it was, each file is found by its name.
    for (auto& path : savedPaths (tree, pool))
        saved.push_back ({ path.replace ("/nowhere/anna/Samples/", "/nowhere/anna/Samples/renamed-"), oldPlace });

    const MovedSampleFinder finder (tree, pool);
    for (auto _ : state)
        benchmark::DoNotOptimize (finder.find (saved));
    state.SetItemsProcessed (state.iterations() * pool.size());
}
}

BENCHMARK (BM_LocateFolder)->Arg (20000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FindTwelveByName100k)->Unit (benchmark::kMillisecond);
