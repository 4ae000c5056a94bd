// The host state: the folder, whether one is loaded, and each pad's lock, path and name.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "StateBlockCheck.h"

#include <limits>
#include <optional>

namespace
{
    const juce::Identifier rootType ("PELLOWICK"), padType ("PAD");
    const juce::Identifier sampleFolderKey ("sampleFolder"), folderLoadedKey ("folderLoaded"), keepRolesKey ("keepRoles");
    const juce::Identifier lockedKey ("locked"), samplePathKey ("samplePath"), sampleNameKey ("sampleName");

    // A state can come from another machine or an old project: only an absolute path is used.
    // The framework would resolve anything else against the host's working directory, and it
    // takes a leading "~" as absolute. Its path parsing never ends on some text that is not
    // valid UTF-8 (a broken sequence before a "//"), so such text is no path either.
    bool isUsablePath (const juce::String& path)
    {
        return path.isNotEmpty() && ! path.startsWithChar ('~') && juce::File::isAbsolutePath (path)
            && juce::CharPointer_UTF8::isValidString (path.toRawUTF8(), std::numeric_limits<int>::max());
    }
}

void PellowickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state (rootType);
    state.setProperty (sampleFolderKey, sampleFolder.getFullPathName(), nullptr);
    state.setProperty (folderLoadedKey, folderLoaded, nullptr);
    // Only while on: with the mode off the state is exactly what versions without it wrote.
    if (keepRoles)
        state.setProperty (keepRolesKey, true, nullptr);

    for (int i = 0; i < numPads; ++i)
    {
        juce::ValueTree pad (padType);
        pad.setProperty (lockedKey, padLocked[(size_t) i], nullptr);
        pad.setProperty (samplePathKey, samplePaths[(size_t) i], nullptr);
        pad.setProperty (sampleNameKey, sampleNames[(size_t) i], nullptr);
        state.appendChild (pad, nullptr);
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

    // Work out the whole restore first, decoding every pad file, then change everything at
    // once: a restore never stops half-way with some pads changed.
    auto folderText = state[sampleFolderKey].toString();
    auto restoredFolderLoaded = (bool) state[folderLoadedKey];
    std::optional<juce::File> restoredFolder;
    bool restoredFolderExists = false;

    if (folderText.isNotEmpty())
    {
        restoredFolder = isUsablePath (folderText) ? juce::File (folderText) : juce::File();
        restoredFolderExists = restoredFolder->isDirectory();

        if (! restoredFolderExists)
            restoredFolderLoaded = false;
    }

    struct RestoredPad
    {
        bool locked = false;
        juce::String path, name;
        juce::File file;
        std::optional<DecodedAudio> audio;
    };

    auto numRestored = juce::jmin (numPads, state.getNumChildren());
    std::array<RestoredPad, numPads> pads;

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
            pad.audio = AudioFileDecoder::decode (formatManager, pad.file);
        }
    }

    folderLoaded = restoredFolderLoaded;
    keepRoles = (bool) state[keepRolesKey];

    if (restoredFolder.has_value())
    {
        sampleFolder = *restoredFolder;

        if (restoredFolderExists)
            scanSampleFolder();
        else
            clearPool();
    }

    for (int i = 0; i < numRestored; ++i)
    {
        auto& pad = pads[(size_t) i];
        padLocked[(size_t) i] = pad.locked;
        samplePaths[(size_t) i] = pad.path;
        sampleNames[(size_t) i] = pad.name;

        if (pad.audio.has_value() && installPad (i, &*pad.audio))
        {
            sampleNames[(size_t) i] = pad.file.getFileNameWithoutExtension();
            samplePaths[(size_t) i] = pad.file.getFullPathName();
        }
        else
        {
            // A pad the state names but whose audio did not load must not go on playing the
            // sample it held before under its restored name.
            installPad (i, nullptr);
        }
    }
}
