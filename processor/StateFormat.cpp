// The host state: the folder, whether one is loaded, each pad's lock, path and name; and, only
// while they are on or changed, the Keep Roles, Deal by Role and Match Levels modes and each
// pad's role where it is not the default one.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "MovedSampleFinder.h"
#include "StateBlockCheck.h"
#include "UsablePath.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace
{
    const juce::Identifier rootType ("PELLOWICK"), padType ("PAD");
    const juce::Identifier sampleFolderKey ("sampleFolder"), folderLoadedKey ("folderLoaded"), keepRolesKey ("keepRoles"),
                           dealByRoleKey ("dealByRole"), matchLevelsKey ("matchLevels");
    const juce::Identifier lockedKey ("locked"), samplePathKey ("samplePath"), sampleNameKey ("sampleName"), roleKey ("role");

    // A damaged state can hold text that is not valid UTF-8, which saving writes back as valid
    // text. A pad's path is taken as it will be saved, so a restore of that save decides on the
    // same path and finds the same file.
    juce::String asSaved (const juce::String& text)
    {
        if (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), std::numeric_limits<int>::max()))
            return text;

        juce::MemoryOutputStream out;
        juce::var (text).writeToStream (out);
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        return juce::var::readFromStream (in).toString();
    }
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
        if (dealByRole)
            state.setProperty (dealByRoleKey, true, nullptr);
        if (matchLevels)
            state.setProperty (matchLevelsKey, true, nullptr);

        const auto roles = padRoleMap();

        for (int i = 0; i < numPads; ++i)
        {
            juce::ValueTree pad (padType);
            pad.setProperty (lockedKey, (bool) padLocked[(size_t) i], nullptr);
            pad.setProperty (samplePathKey, samplePaths[(size_t) i], nullptr);
            pad.setProperty (sampleNameKey, sampleNames[(size_t) i], nullptr);
            if (roles[(size_t) i] != PadRoles::defaults()[(size_t) i])
                pad.setProperty (roleKey, PadRoles::toText (roles[(size_t) i]), nullptr);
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
    bool libraryMissing = false;

    if (folderText.isNotEmpty())
    {
        restoredFolder = isUsablePath (folderText) ? juce::File (folderText) : juce::File();

        if (restoredFolder->isDirectory())
            restoredPool = scanPool (*restoredFolder);
        else if (*restoredFolder != juce::File())
            libraryMissing = true; // moved, or on a drive not mounted: see below
        else
            restoredFolderLoaded = false;
    }

    struct RestoredPad
    {
        bool locked = false;
        juce::String path, name;
        juce::File file;
        std::unique_ptr<PadSample> sample;
        bool missing = false;
        AudioFileDecoder::Refusal refusal = AudioFileDecoder::Refusal::none; // the file is there but does not load
    };

    auto numRestored = juce::jmin (numPads, state.getNumChildren());
    std::array<RestoredPad, numPads> pads;
    const auto rate = padSampleRate.load();

    for (int i = 0; i < numRestored; ++i)
    {
        auto child = state.getChild (i);
        auto& pad = pads[(size_t) i];
        pad.locked = (bool) child[lockedKey];
        pad.path = asSaved (child[samplePathKey].toString());
        pad.name = child[sampleNameKey].toString();
        pad.missing = restoredFolderLoaded && pad.path.isNotEmpty();
    }

    // Each pad's file is looked for where it was saved and, when the library was reorganised,
    // by MovedSampleFinder's rule in the folder's pool. A missing library has no pool, but a
    // pad whose file is still where it was saved (a locked pad kept from another folder, a
    // sample outside the library) loads and plays: only the pads whose files are gone wait
    // for "Locate folder…".
    {
        std::vector<MovedSampleFinder::SavedSample> saved;
        std::vector<size_t> searched;

        for (size_t i = 0; i < (size_t) numRestored; ++i)
        {
            if (pads[i].missing && isUsablePath (pads[i].path))
            {
                saved.push_back ({ pads[i].path, restoredFolder.value_or (juce::File()) });
                searched.push_back (i);
            }
        }

        const juce::StringArray noPool;
        const MovedSampleFinder finder (restoredFolder.value_or (juce::File()), restoredPool.has_value() ? *restoredPool : noPool);
        const auto found = finder.find (saved);

        for (size_t k = 0; k < searched.size(); ++k)
        {
            auto& pad = pads[searched[k]];

            if (found[k] == juce::File())
                continue;

            pad.file = found[k];
            pad.missing = false;

            if (auto decoded = AudioFileDecoder::decode (formatManager, pad.file, &pad.refusal))
                pad.sample = makePadSample (*decoded, rate);
        }
    }

    // A project whose library is missing stays loaded while it names samples, so its pads
    // show (as missing, or playing where their files still are) and saving it keeps it whole
    // for the machine that has the files.
    if (libraryMissing)
        restoredFolderLoaded = restoredFolderLoaded
                            && std::any_of (pads.begin(), pads.begin() + numRestored, [] (auto& pad) { return pad.path.isNotEmpty(); });

    const std::lock_guard<std::mutex> guard (padChangeLock);
    folderLoaded = restoredFolderLoaded;
    keepRoles = (bool) state[keepRolesKey];
    dealByRole = (bool) state[dealByRoleKey];
    matchLevels = (bool) state[matchLevelsKey];

    // Each pad's role as saved; the default one where the state names none (every older state).
    auto roles = PadRoles::defaults();
    for (int i = 0; i < numRestored; ++i)
        if (const auto text = state.getChild (i)[roleKey].toString(); text.isNotEmpty())
            roles[(size_t) i] = PadRoles::fromText (text, roles[(size_t) i]);
    setPadRoleMap (roles);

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

        if (pad.missing)
            missingSamples.mark (i, restoredFolder.value_or (juce::File()));
        else if (pad.refusal != AudioFileDecoder::Refusal::none)
            missingSamples.markRefused (i, AudioFileDecoder::describe (pad.refusal));
        else
            missingSamples.clear (i);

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

    padChanges.fetch_add (1, std::memory_order_release);
}
