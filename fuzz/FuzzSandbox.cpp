#include "FuzzSandbox.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <unistd.h>

namespace FuzzSandbox
{
namespace
{
    // Versioned: a change to the tree below gets a new folder rather than an old tree.
    const char* const rootPath = "/tmp/zorvik-fuzz-samples-1";

    struct SampleSpec { const char* path; int channels; int frames; double rate; int bits; };

    const SampleSpec specs[] = {
        { "kick.wav",        1, 400, 44100.0, 16 },
        { "snare.aif",       2, 300, 48000.0, 24 },
        { "clap.aiff",       1, 200, 22050.0, 8 },
        { "deep/hat.flac",   1, 150, 96000.0, 16 },
        { "deep/tom.wav",    2, 250, 32000.0, 32 },
        { "deep/ride.flac",  2, 350, 44100.0, 24 },
    };

    void writeSample (const juce::File& file, const SampleSpec& spec)
    {
        file.getParentDirectory().createDirectory();
        std::unique_ptr<juce::AudioFormat> format;
        auto extension = file.getFileExtension();

        if (extension == ".flac")
            format = std::make_unique<juce::FlacAudioFormat>();
        else if (extension == ".aif" || extension == ".aiff")
            format = std::make_unique<juce::AiffAudioFormat>();
        else
            format = std::make_unique<juce::WavAudioFormat>();

        juce::AudioBuffer<float> audio (spec.channels, spec.frames);

        for (int c = 0; c < spec.channels; ++c)
            for (int f = 0; f < spec.frames; ++f)
                audio.setSample (c, f, 0.8f * std::exp (-0.02f * (float) f) * std::sin (0.3f * (float) (f + 7 * c)));

        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), spec.rate, (unsigned) spec.channels,
                                                                                  spec.bits, {}, 0));
        if (writer == nullptr)
        {
            std::fprintf (stderr, "fuzz sandbox: no writer for %s\n", spec.path);
            std::abort();
        }

        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, spec.frames);
    }

    juce::File makeTree()
    {
        const juce::File root (rootPath);
        auto folder = root.getChildFile ("samples");

        if (folder.isDirectory())
            return folder;

        // Built beside the final place, then renamed into it in one step: no process ever
        // sees half a tree, and a loser of the race drops its own copy.
        const juce::File draft (juce::String (rootPath) + "-draft-" + juce::String ((int) getpid()));
        draft.deleteRecursively();
        auto draftFolder = draft.getChildFile ("samples");

        for (auto& spec : specs)
            writeSample (draftFolder.getChildFile (spec.path), spec);

        draftFolder.getChildFile ("notes.txt").replaceWithText ("not audio\n");

        if (std::rename (draft.getFullPathName().toRawUTF8(), rootPath) != 0)
            draft.deleteRecursively();

        if (! folder.isDirectory())
        {
            std::fprintf (stderr, "fuzz sandbox: could not make %s\n", folder.getFullPathName().toRawUTF8());
            std::abort();
        }

        return folder;
    }

    juce::File makePrivateFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("zorvik-fuzz-XXXXXX").getFullPathName().toStdString();

        if (mkdtemp (pattern.data()) == nullptr)
        {
            std::fprintf (stderr, "fuzz sandbox: could not make %s\n", pattern.c_str());
            std::abort();
        }

        return juce::File (pattern);
    }

    // Made on first use, deleted with its contents when the process exits normally.
    struct PrivateFolder
    {
        juce::File folder = makePrivateFolder();
        ~PrivateFolder() { folder.deleteRecursively(); }
    };
}

juce::File sampleFolder()
{
    static const juce::File folder = makeTree();
    return folder;
}

juce::Array<juce::File> sampleFiles()
{
    juce::Array<juce::File> files;

    for (auto& spec : specs)
        files.add (sampleFolder().getChildFile (spec.path));

    return files;
}

bool staysInside (const juce::String& path)
{
    // The plug-in uses absolute paths only (JUCE takes "~" as one too), and no text that is
    // not valid UTF-8, which JUCE's path parsing can loop on forever.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path)
        || ! juce::CharPointer_UTF8::isValidString (path.toRawUTF8(), std::numeric_limits<int>::max()))
        return true;

    const juce::File file (path);

    if (! file.exists())
        return true;

    return file == sampleFolder() || file.isAChildOf (sampleFolder());
}

juce::File privateFolder()
{
    static const PrivateFolder folder;
    return folder.folder;
}

bool writeFile (const juce::File& file, const void* data, size_t size)
{
    // The framework's replaceWithData deletes the file when given no bytes.
    if (size == 0)
        return file.deleteFile() && file.create().wasOk();

    return file.replaceWithData (data, size);
}
}
