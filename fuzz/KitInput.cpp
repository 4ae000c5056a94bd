// The text of a kit file, read and applied as the window's kit browser does.

#include "FuzzChecks.h"
#include "FuzzSandbox.h"
#include "FuzzInputs.h"

#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "kits/KitsFolder.h"

#include <cstdint>
#include <cstdlib>

namespace
{
    bool kitStaysInside (const KitData& kit)
    {
        if (! FuzzSandbox::staysInside (kit.folderPath))
            return false;

        for (const auto& sample : kit.samples)
            if (! FuzzSandbox::staysInside (sample))
                return false;

        return true;
    }

    bool sameKit (const KitData& a, const KitData& b)
    {
        return a.folderPath == b.folderPath && a.samples == b.samples && a.locks == b.locks && a.hasPadData == b.hasPadData;
    }
}

void FuzzInputs::prepareKit()
{
    FuzzSandbox::sampleFolder();
    // The kits folder lives under this process's own folder, not the user's.
    setenv ("XDG_CONFIG_HOME", FuzzSandbox::privateFolder().getFullPathName().toRawUTF8(), 1);
}

int FuzzInputs::checkKit (const uint8_t* data, size_t size)
{
    auto file = KitsFolder::kitFile (KitsFolder::get(), "fuzzed kit");
    FuzzChecks::require (FuzzSandbox::writeFile (file, data, size), "the kit file can be written");

    auto kit = KitFile::read (file);

    if (! kit.has_value())
        return 0;

    if (! kitStaysInside (*kit))
        return -1;

    PellowickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    KitApplier::apply (processor, *kit);

    FuzzChecks::requireCleanPlayback (processor);
    FuzzChecks::requireReadableState (processor);

    // Whatever the kit did, saving the result as a kit reads back as the same kit.
    auto captured = KitApplier::capture (processor);
    auto reread = KitFile::parse (KitFile::toJson (captured));
    FuzzChecks::require (reread.has_value() && sameKit (*reread, captured), "a saved kit reads back the same");
    return 0;
}
