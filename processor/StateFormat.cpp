// The host state: the folder, whether one is loaded, each pad's lock, path and name, and the
// Keep Roles mode while it is on.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "StateBlockCheck.h"
#include "UsablePath.h"

#include <optional>

namespace
{
    const juce::Identifier rootType ("PELLOWICK"), padType ("PAD");
    const juce::Identifier sampleFolderKey ("sampleFolder"), folderLoadedKey ("folderLoaded"), keepRolesKey ("keepRoles");
    const juce::Identifier lockedKey ("locked"), samplePathKey ("samplePath"), sampleNameKey ("sampleName");
}

void PellowickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state (rootType);

    {
        // Hosts may save from a thread of their own while the message thread changes the pads.
        const std::lock_guard<std::mutex> guard (padChangeLock);
        state.setProperty (sampleFolderKey, sampleFolder.getFullPathName(), nullptr);
        state.setProperty (folderLoadedKey, (bool) folderLoaded, nullptr);
        // Only while on: with the mode off the state is exactly what versions without it wrote.
        if (keepRoles)
            state.setProperty (keepRolesKey, true, nullptr);

        for (int i = 0; i < numPads; ++i)
        {
            juce::ValueTree pad (padType);
            pad.setProperty (lockedKey, (bool) padLocked[(size_t) i], nullptr);
            pad.setProperty (samplePathKey, samplePaths[(size_t) i], nullptr);
            pad.setProperty (sampleNameKey, sampleNames[(size_t) i], nullptr);
            state.appendChild (pad, nullptr);
        }
    }

    juce::MemoryOutputStream stream (destData, true);
    state.writeToStream (stream);
}

void PellowickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0 || ! StateBlockCheck::isReadable (data, (size_t) sizeInBytes))
        return;

    auto state = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    if (! state.isValid())
        return;

    // Work out the whole restore first, scanning the folder and decoding and converting every
    // pad file outside the lock, then change everything at once under it: a restore never
    // stops half-way with some pads changed, and never holds the lock through slow work.
    auto folderText = state[sampleFolderKey].toString();
    auto restoredFolderLoaded = (bool) state[folderLoadedKey];
    std::optional<juce::File> restoredFolder;
    std::optional<juce::StringArray> restoredPool;

    if (folderText.isNotEmpty())
    {
        restoredFolder = isUsablePath (folderText) ? juce::File (folderText) : juce::File();

        if (restoredFolder->isDirectory())
            restoredPool = scanPool (*restoredFolder);
        else
            restoredFolderLoaded = false;
    }

    struct RestoredPad
    {
        bool locked = false;
        juce::String path, name;
        juce::File file;
        std::unique_ptr<PadSample> sample;
    };

    auto numRestored = juce::jmin (numPads, state.getNumChildren());
    std::array<RestoredPad, numPads> pads;
    const auto rate = padSampleRate.load();

    for (int i = 0; i < numRestored; ++i)
    {
        auto child = state.getChild (i);
        auto& pad = pads[(size_t) i];
        pad.locked = (bool) child[lockedKey];
        pad.path = child[samplePathKey].toString();
        pad.name = child[sampleNameKey].toString();

        if (restoredFolderLoaded && isUsablePath (pad.path))
        {
            pad.file = juce::File (pad.path);

            if (auto decoded = AudioFileDecoder::decode (formatManager, pad.file))
                pad.sample = makePadSample (*decoded, rate);
        }
    }

    const std::lock_guard<std::mutex> guard (padChangeLock);
    folderLoaded = restoredFolderLoaded;
    keepRoles = (bool) state[keepRolesKey];

    if (restoredFolder.has_value())
    {
        sampleFolder = *restoredFolder;

        if (restoredPool.has_value())
            installPool (std::move (*restoredPool));
        else
            clearPool();
    }

    for (int i = 0; i < numRestored; ++i)
    {
        auto& pad = pads[(size_t) i];
        padLocked[(size_t) i] = pad.locked;
        samplePaths[(size_t) i] = pad.path;
        sampleNames[(size_t) i] = pad.name;

        if (pad.sample != nullptr && matchPadRate (pad.sample))
        {
            publishPad (i, std::move (pad.sample));
            sampleNames[(size_t) i] = pad.file.getFileNameWithoutExtension();
            samplePaths[(size_t) i] = pad.file.getFullPathName();
        }
        else
        {
            // A pad the state names but whose audio did not load must not go on playing the
            // sample it held before under its restored name.
            publishPad (i, nullptr);
        }
    }
}
