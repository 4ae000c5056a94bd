// Scanning a folder tree into the pool, against a bare POSIX walk of the same tree that uses
// each entry's type and makes no extra stat call, and against the framework's recursive search.

#include "BenchFixtures.h"
#include "processor/FolderScanner.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <string>

namespace
{
int bareWalk (std::string& path)
{
    auto* dir = opendir (path.c_str());
    if (dir == nullptr)
        return 0;

    int count = 0;
    auto length = path.size();

    while (auto* entry = readdir (dir))
    {
        if (entry->d_name[0] == '.')
            continue;

        path.resize (length);
        path += '/';
        path += entry->d_name;

        if (entry->d_type == DT_DIR)
            count += bareWalk (path);
        else
            ++count;
    }

    path.resize (length);
    closedir (dir);
    return count;
}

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
        benchmark::DoNotOptimize (bareWalk (path));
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
