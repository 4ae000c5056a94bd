// Scanning a folder tree into the pool, against a bare POSIX walk of the same tree that uses
// each entry's type and makes no extra stat call, and against the framework's recursive search.

#include "BenchFixtures.h"
#include "processor/FolderScanner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_ScanFolder (benchmark::State& state)
{
    auto tree = BenchFixtures::fileTree ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (FolderScanner::findAudioFiles (tree));
    state.counters["files"] = (double) state.range (0);
}

void BM_BarePosixWalk (benchmark::State& state)
{
    auto tree = BenchFixtures::fileTree ((int) state.range (0));
    std::string path (tree.getFullPathName().toRawUTF8());
    for (auto _ : state)
        benchmark::DoNotOptimize (BenchFixtures::bareWalk (path));
}

void BM_FrameworkFindChildFiles (benchmark::State& state)
{
    auto tree = BenchFixtures::fileTree ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (tree.findChildFiles (juce::File::findFiles, true, "*.wav;*.aiff;*.aif;*.mp3;*.flac"));
}
}

BENCHMARK (BM_ScanFolder)->Arg (20000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BarePosixWalk)->Arg (20000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FrameworkFindChildFiles)->Arg (20000)->Unit (benchmark::kMillisecond);
