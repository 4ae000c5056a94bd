#pragma once

#include "processor/PluginProcessor.h"

/** A kit with fixed paths, set straight into a processor's members (nothing is read from
    disk), so that what the plug-in writes for it is the same on every machine. The bytes
    written for it are kept in tests/fixtures and compared byte for byte. */
namespace FixedKit
{
    /** Folder, twelve paths and names (one pad empty, one path past ASCII) and three locks. */
    void putInto (PellowickAudioProcessor& processor);
}
