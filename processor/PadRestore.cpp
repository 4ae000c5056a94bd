// Putting the pads back as they were, for the window's Back and Forward through earlier kits.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "UsablePath.h"

#include <optional>

void PellowickAudioProcessor::restorePads (const juce::File& folder, const std::array<juce::String, numPads>& paths,
                                           const std::array<juce::String, numPads>& names, const std::array<bool, numPads>& locks)
{
    // As a state restore: scan and decode outside the lock, then change everything at once
    // under it. Pads that already play their file are not decoded again, nor cut off.
    juce::String currentFolder;
    std::array<juce::String, numPads> currentPaths;
    std::array<bool, numPads> currentlySounding {};

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);
        currentFolder = sampleFolder.getFullPathName();
        currentPaths = samplePaths;
        for (int i = 0; i < numPads; ++i)
            currentlySounding[(size_t) i] = handoff.latest (i).length > 0;
    }

    std::optional<juce::StringArray> pool;
    if (folder.getFullPathName() != currentFolder)
        pool = scanPool (folder);
    const bool folderExists = folder.getFullPathName().isNotEmpty() && folder.isDirectory();

    std::array<bool, numPads> inPlace {}, missing {};
    std::array<AudioFileDecoder::Refusal, numPads> refusals {};
    std::array<std::unique_ptr<PadSample>, numPads> samples;
    const auto rate = padSampleRate.load();

    for (size_t i = 0; i < (size_t) numPads; ++i)
    {
        inPlace[i] = paths[i] == currentPaths[i] && (paths[i].isEmpty() || currentlySounding[i]);

        if (inPlace[i] || ! isUsablePath (paths[i]))
            continue;

        const juce::File file (paths[i]);
        missing[i] = ! file.existsAsFile(); // shown as missing, as a restored project shows it

        if (auto decoded = AudioFileDecoder::decode (formatManager, file, &refusals[i]))
            samples[i] = makePadSample (*decoded, rate);
        else if (missing[i])
            refusals[i] = AudioFileDecoder::Refusal::none;
    }

    const std::lock_guard<std::mutex> guard (padChangeLock);

    if (pool.has_value())
    {
        sampleFolder = folder;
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
    }
}
