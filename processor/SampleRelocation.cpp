// Finding the samples of a moved library again: "Locate folder…", and a kit's pads.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "UsablePath.h"

#include <algorithm>

int PellowickAudioProcessor::relocateSamples (const juce::File& newFolder, int* foundByNameAlone)
{
    if (foundByNameAlone != nullptr)
        *foundByNameAlone = 0;

    auto pool = scanPool (newFolder);

    // A folder without samples is not where the library went.
    if (pool.isEmpty())
        return 0;

    std::vector<int> pads;
    std::vector<MovedSampleFinder::SavedSample> saved;

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);

        for (int i = 0; i < numPads; ++i)
        {
            if (missingSamples.isMissing (i))
            {
                pads.push_back (i);
                saved.push_back ({ samplePaths[(size_t) i], missingSamples.savedFolderOf (i) });
            }
        }
    }

    // Finding, decoding and converting all run outside the lock, as a load's do.
    std::vector<bool> byNameAlone;
    const auto found = MovedSampleFinder (newFolder, pool, true).find (saved, &byNameAlone);
    const auto rate = padSampleRate.load();
    std::vector<std::unique_ptr<PadSample>> samples (pads.size());
    std::vector<AudioFileDecoder::Refusal> refusals (pads.size(), AudioFileDecoder::Refusal::none);

    for (size_t k = 0; k < pads.size(); ++k)
        if (found[k] != juce::File())
            if (auto decoded = AudioFileDecoder::decode (formatManager, found[k], &refusals[k]))
                samples[k] = makePadSample (*decoded, rate);

    const std::lock_guard<std::mutex> guard (padChangeLock);
    sampleFolder = newFolder;
    installPool (std::move (pool));
    folderLoaded = true;
    rememberRelocation (saved, newFolder);

    int relocated = 0;

    for (size_t k = 0; k < pads.size(); ++k)
    {
        const auto i = pads[k];

        // A pad that was loaded, dealt or restored meanwhile is no longer this search's.
        if (! missingSamples.isMissing (i) || samplePaths[(size_t) i] != saved[k].path)
            continue;

        if (samples[k] != nullptr && samples[k]->audio != nullptr && matchPadRate (samples[k]))
        {
            publishPad (i, std::move (samples[k]));
            sampleNames[(size_t) i] = found[k].getFileNameWithoutExtension();
            samplePaths[(size_t) i] = found[k].getFullPathName();
            missingSamples.clear (i);
            ++relocated;
            if (foundByNameAlone != nullptr && byNameAlone[k])
                ++*foundByNameAlone;
        }
        else if (refusals[k] != AudioFileDecoder::Refusal::none)
        {
            // Found, but it cannot be played: the pad keeps its saved path and name, and says why.
            missingSamples.markRefused (i, AudioFileDecoder::describe (refusals[k]));
        }
    }

    padChanges.fetch_add (1, std::memory_order_release);
    return relocated;
}

void PellowickAudioProcessor::loadSavedSample (int padIndex, const juce::String& savedPath, const juce::File& savedFolder)
{
    if (! isUsablePath (savedPath))
        return;

    juce::File file (savedPath);

    if (! file.existsAsFile())
    {
        juce::File folder;
        juce::StringArray pool;

        bool searchable = false;

        {
            const std::lock_guard<std::mutex> guard (padChangeLock);
            folder = sampleFolder;
            searchable = isCurrentPlaceOf (savedFolder, folder);
            pool = samplePool; // shares the strings: no path is copied
        }

        // Only the kit's own library is searched, once it is the current folder (where it
        // was, or where it was located): a name alone, in some other library, is no evidence.
        if (searchable && folder.isDirectory())
            file = MovedSampleFinder (folder, pool).find ({ savedPath, savedFolder });
        else
            file = juce::File();
    }

    auto why = AudioFileDecoder::Refusal::none;

    if (file != juce::File() && loadSampleIntoPad (padIndex, file, &why))
        return;

    // Nothing plays under the name of a file that is not there, or that is there but cannot
    // be played; the name stays, so saving the kit or the project keeps it.
    const std::lock_guard<std::mutex> guard (padChangeLock);
    publishPad (padIndex, nullptr);
    samplePaths[(size_t) padIndex] = savedPath;
    sampleNames[(size_t) padIndex] = juce::File (savedPath).getFileNameWithoutExtension();

    if (file == juce::File())
        missingSamples.mark (padIndex, savedFolder);
    else
        missingSamples.markRefused (padIndex, AudioFileDecoder::describe (why));

    padChanges.fetch_add (1, std::memory_order_release);
}

void PellowickAudioProcessor::rememberRelocation (const std::vector<MovedSampleFinder::SavedSample>& saved, const juce::File& newFolder)
{
    for (const auto& sample : saved)
    {
        if (sample.oldFolder == juce::File() || sample.oldFolder == newFolder)
            continue;

        auto known = std::find_if (relocatedLibraries.begin(), relocatedLibraries.end(),
                                   [&] (const auto& entry) { return entry.first == sample.oldFolder; });

        if (known != relocatedLibraries.end())
            known->second = newFolder;
        else if (relocatedLibraries.size() < maxRelocatedLibraries)
            relocatedLibraries.emplace_back (sample.oldFolder, newFolder);
    }
}

bool PellowickAudioProcessor::isCurrentPlaceOf (const juce::File& libraryFolder, const juce::File& currentFolder) const
{
    if (libraryFolder == currentFolder)
        return true;

    return std::any_of (relocatedLibraries.begin(), relocatedLibraries.end(), [&] (const auto& entry)
    {
        return entry.first == libraryFolder && entry.second == currentFolder;
    });
}
