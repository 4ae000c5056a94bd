#pragma once

#include <juce_core/juce_core.h>

/** Where the fuzz targets let the plug-in reach on disk.

    States and kits name folders and files by absolute path, and a real one may name any
    folder: a scan of /usr is slow but no fault. So the plug-in gets a fixed tree of small
    samples to reach (the seed states and kits name its files), and the targets pass over
    inputs that name an existing file or folder anywhere else.
*/
namespace FuzzSandbox
{
    /** The fixed sample folder, made whole on first use (several processes may race to make
        it; the first complete one wins). It holds a subfolder and files of every format the
        project can write, at several rates. */
    juce::File sampleFolder();

    /** Its audio files, in a fixed order. */
    juce::Array<juce::File> sampleFiles();

    /** True unless the text, read as an absolute path the way the plug-in reads one, names
        an existing file or folder outside the sample folder. */
    bool staysInside (const juce::String& path);

    /** A folder of this process's own (made in one step, so no other process is ever given
        it), deleted when the process exits normally. */
    juce::File privateFolder();

    /** Writes the bytes as the whole file; no bytes make an empty file. False on failure. */
    bool writeFile (const juce::File& file, const void* data, size_t size);
}
