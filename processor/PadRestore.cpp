// Putting the pads back as they were, for the window's Back and Forward through earlier kits.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "MovedSampleFinder.h"
#include "UsablePath.h"

#include <optional>

void PellowickAudioProcessor::restorePads (const juce::File& folder, const std::array<juce::String, numPads>& paths,
                                           const std::array<juce::String, numPads>& names, const std::array<bool, numPads>& locks,
                                           bool findMovedFiles)
{
    // As a state restore: scan and decode outside the lock, then change everything at once
    // under it. Pads that already play their file are not decoded again, nor cut off.
    juce::String currentFolder;
    std::array<juce::String, numPads> currentPaths;
    std::array<bool, numPads> currentlySounding {};
    juce::StringArray currentPool;
    bool relocatedHere = false;

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);
        currentFolder = sampleFolder.getFullPathName();
        currentPaths = samplePaths;
        for (int i = 0; i < numPads; ++i)
            currentlySounding[(size_t) i] = handoff.latest (i).length > 0;
        if (findMovedFiles)
        {
            currentPool = samplePool; // shares the strings: no path is copied
            relocatedHere = folder != sampleFolder && isCurrentPlaceOf (folder, sampleFolder);
        }
    }

    const bool folderExists = folder.getFullPathName().isNotEmpty() && folder.isDirectory();

    // A kit whose folder is not there keeps the current one; its files are searched there only
    // when that is where its folder was located this session.
    const auto target = findMovedFiles && ! folderExists ? juce::File (currentFolder) : folder;
    const bool searchable = findMovedFiles && (folderExists || relocatedHere);

    std::optional<juce::StringArray> pool;
    if (target.getFullPathName() != currentFolder)
        pool = scanPool (target);

    std::array<bool, numPads> inPlace {}, missing {};
    std::array<juce::String, numPads> foundPaths;
    std::array<AudioFileDecoder::Refusal, numPads> refusals {};
    std::array<std::unique_ptr<PadSample>, numPads> samples;
    const auto rate = padSampleRate.load();

    for (size_t i = 0; i < (size_t) numPads; ++i)
    {
        inPlace[i] = paths[i] == currentPaths[i] && (paths[i].isEmpty() || currentlySounding[i]);

        if (inPlace[i] || ! isUsablePath (paths[i]))
            continue;

        juce::File file (paths[i]);

        // A kit's file moved within its library (or the library's new place) is found by
        // MovedSampleFinder's rule; what is found nowhere is missing, as in a restored project.
        if (searchable && ! file.existsAsFile())
            if (const auto found = MovedSampleFinder (target, pool.has_value() ? *pool : currentPool).find ({ paths[i], folder });
                found != juce::File())
                file = found;

        missing[i] = ! file.existsAsFile();
        foundPaths[i] = file.getFullPathName();

        if (auto decoded = AudioFileDecoder::decode (formatManager, file, &refusals[i]))
            samples[i] = makePadSample (*decoded, rate);
        else if (missing[i])
            refusals[i] = AudioFileDecoder::Refusal::none;
    }

    const std::lock_guard<std::mutex> guard (padChangeLock);

    if (pool.has_value())
    {
        sampleFolder = target;
        installPool (std::move (*pool));
    }

    if (folderExists)
        folderLoaded = true;

    for (size_t i = 0; i < (size_t) numPads; ++i)
    {
        // A file that is gone or no longer decodes leaves the pad silent, never playing the
        // sample it had under another name; so does a pad that another thread (a host's
        // restore) changed since it was found in place.
        if (! inPlace[i] || samplePaths[i] != currentPaths[i])
        {
            publishPad ((int) i, samples[i] != nullptr && matchPadRate (samples[i]) ? std::move (samples[i]) : nullptr);

            if (missing[i])
                missingSamples.mark ((int) i, folder);
            else if (refusals[i] != AudioFileDecoder::Refusal::none)
                missingSamples.markRefused ((int) i, AudioFileDecoder::describe (refusals[i])); // there, but unplayable
            else
                missingSamples.clear ((int) i);
        }

        padLocked[i] = locks[i];
        samplePaths[i] = paths[i];
        sampleNames[i] = names[i];

        // A moved file that loads takes its new place and name.
        if (foundPaths[i].isNotEmpty() && foundPaths[i] != paths[i] && ! missing[i] && handoff.latest ((int) i).length > 0)
        {
            samplePaths[i] = foundPaths[i];
            sampleNames[i] = juce::File (foundPaths[i]).getFileNameWithoutExtension();
        }
    }

    padChanges.fetch_add (1, std::memory_order_release);
}
