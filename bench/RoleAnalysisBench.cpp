// Hearing a library's roles: one file's sound through the shipped path (open, read the first
// second, features, classifier) on one core, and reopening an analysed 100,000-file library
// from its cache (read the cache, then stat every file to check its size and time).

#include "BenchFixtures.h"
#include "roles/OpeningReader.h"
#include "roles/RoleCache.h"
#include "roles/SoundClassifier.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_HearOneShots (benchmark::State& state)
{
    const auto folder = BenchFixtures::oneShots();
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.wav");
    juce::AudioFormatManager formats;
    OpeningReader::registerDefaultFormats (formats);
    int heard = 0;
    for (auto _ : state)
        for (const auto& file : files)
        {
            const auto opening = OpeningReader::read (formats, file);
            const auto second = SoundFeatures::openingSecond (opening.mono.data(), (int) opening.mono.size(), opening.sampleRate);
            benchmark::DoNotOptimize (SoundClassifier::classify (SoundFeatures::compute (second)));
            ++heard;
        }
    state.counters["files/s/core"] = benchmark::Counter ((double) heard, benchmark::Counter::kIsRate);
}

/** A library of `count` small files with an analysis cache entry for each. */
juce::File analysedLibrary (int count, juce::File& cacheFile)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench-roles-" + juce::String (count));
    cacheFile = RoleCache::fileFor (root.getChildFile (".cache"), root);
    // Made once, but again when the classifier has changed since: a cache of another classifier
    // loads empty, and reopening it would measure nothing.
    if (RoleCache::load (cacheFile).size() == (size_t) count)
        return root;
    RoleCache::Entries entries;
    for (int i = 0; i < count; ++i)
    {
        const auto file = root.getChildFile ("Folder " + juce::String (i / 100)).getChildFile ("Sample " + juce::String (i) + ".wav");
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        RoleCache::Entry entry;
        RoleCache::describe (file, entry);
        entry.role = Roles::known[(size_t) (i % Roles::numKnown)];
        entry.confidence = 0.9f;
        entries[file.getFullPathName()] = entry;
    }
    RoleCache::save (cacheFile, entries);
    return root;
}

void BM_ReopenAnalysedLibrary (benchmark::State& state)
{
    juce::File cacheFile;
    analysedLibrary ((int) state.range (0), cacheFile);
    size_t hits = 0;
    for (auto _ : state)
    {
        const auto entries = RoleCache::load (cacheFile);
        for (const auto& [path, cached] : entries)
        {
            RoleCache::Entry now;
            hits += RoleCache::describe (juce::File (path), now) && now.size == cached.size && now.modified == cached.modified;
        }
    }
    state.counters["hits"] = (double) hits / (double) state.iterations();
    state.counters["cache bytes/file"] = (double) cacheFile.getSize() / (double) state.range (0);
}
}

BENCHMARK (BM_HearOneShots)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReopenAnalysedLibrary)->Arg (100000)->Unit (benchmark::kMillisecond)->Iterations (3);
