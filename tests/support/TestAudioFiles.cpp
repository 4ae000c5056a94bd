/*
 * Makes audio fixtures on disk: unique temp folders, files written through the framework's WAV,
 * AIFF and FLAC writers from per-sample generators, role-sorted libraries, raw byte files, and
 * MP3s made by running lame. read loads any of them back, with MP3 added to the basic formats.
 * writeSampleFolder ties the pieces together, turning index-based descriptions into files and
 * returning their full paths in index order.
 */
#include "TestAudioFiles.h"

#include <cstdlib>
#include <stdexcept>

namespace TestAudio
{
juce::File makeUniqueFolder (const char* prefix)
{
    // mkdtemp replaces the trailing six X characters in place and creates the folder, so this
    // pattern string becomes the returned path.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (juce::String (prefix) + "-XXXXXX").getFullPathName().toStdString();

    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("could not make a folder like " + pattern);

    return juce::File (pattern);
}

TempFolder::TempFolder (const char* prefix)
    : folder (makeUniqueFolder (prefix))
{
}

TempFolder::~TempFolder()
{
    // Deletes the folder together with everything tests left in it.
    folder.deleteRecursively();
}

juce::File write (const juce::File& file, int channels, int frames, double sampleRate,
                  const Generator& generator, int bitsPerSample)
{
    file.getParentDirectory().createDirectory();
    // A FileOutputStream opened on an existing file writes after its old contents, so any old file
    // is removed first.
    file.deleteFile();

    std::unique_ptr<juce::AudioFormat> format;
    auto extension = file.getFileExtension().toLowerCase();

    if (extension == ".aif" || extension == ".aiff")
        format = std::make_unique<juce::AiffAudioFormat>();
    else if (extension == ".flac")
        format = std::make_unique<juce::FlacAudioFormat>(), bitsPerSample = juce::jmin (bitsPerSample, 24);
    else
        format = std::make_unique<juce::WavAudioFormat>();

    juce::AudioBuffer<float> audio (channels, frames);

    for (int c = 0; c < channels; ++c)
        for (int f = 0; f < frames; ++f)
            audio.setSample (c, f, generator (c, f));

    auto stream = std::make_unique<juce::FileOutputStream> (file);
    // If createWriterFor fails, the stream is not taken, and the unique_ptr still frees it.
    // Ownership passes to the writer only once a writer exists.
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned) channels,
                                                                              bitsPerSample, {}, 0));
    if (writer == nullptr)
        throw std::runtime_error ("no writer for " + file.getFullPathName().toStdString());

    stream.release();

    if (! writer->writeFromAudioSampleBuffer (audio, 0, frames))
        throw std::runtime_error ("could not write " + file.getFullPathName().toStdString());

    return file;
}

juce::File writeConstant (const juce::File& file, int frames, float value, double sampleRate)
{
    return write (file, 1, frames, sampleRate, [value] (int, int) { return value; });
}

float ramp (int channel, int frame)
{
    // Channel 0 climbs to 0.25 and channel 1 falls to -0.5 over a 97-frame cycle. Frame 0 gives
    // 0.25/97 and -0.5/97, frame 96 gives 0.25 and -0.5, and frame 97 starts over.
    return (channel == 0 ? 0.25f : -0.5f) * (float) ((frame % 97) + 1) / 97.0f;
}

juce::AudioBuffer<float> read (const juce::File& file, double* sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // false: MP3 is added without becoming the default format.
    formats.registerFormat (new juce::MP3AudioFormat(), false);
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    // An unreadable or unknown file gives an empty buffer instead of a throw.
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    // Reads every frame from the file's start into the buffer's start, taking both the left and
    // right channels.
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;

    return audio;
}

juce::StringArray roleFolders()
{
    return { "Kicks", "Snares", "Hats/Closed", "Hats/Open", "Claps", "Percussion" };
}

juce::File writeRoleLibrary (const juce::File& library, int filesPerFolder)
{
    for (const auto& role : roleFolders())
    {
        // "Hats/Closed" gives files named "Hats Closed 1.wav" and so on; file i holds 8 frames of
        // 0.05 * (i + 1).
        const auto name = role.replaceCharacter ('/', ' ');
        for (int i = 0; i < filesPerFolder; ++i)
            writeConstant (library.getChildFile (role).getChildFile (name + " " + juce::String (i + 1) + ".wav"), 8,
                           0.05f * (float) (i + 1));
    }
    return library;
}

juce::File writeBytes (const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();

    // replaceWithData deletes the file when given no bytes: an empty file is made on its own.
    auto written = size > 0 ? file.replaceWithData (data, size) : file.deleteFile() && file.create().wasOk();

    if (! written)
        throw std::runtime_error ("could not write " + file.getFullPathName().toStdString());

    return file;
}

SampleFile shortHit (int index)
{
    SampleFile file;
    // Index 2 gives "one/hit2.wav" and index 3 gives "two/deeper/hit3.wav".
    file.path = juce::String (index % 2 == 0 ? "one/" : "two/deeper/") + "hit" + juce::String (index) + ".wav";
    return file;
}

SampleFolder writeSampleFolder (const juce::File& folder, int count, const std::function<SampleFile (int index)>& make)
{
    SampleFolder result { folder, {} };

    // Failure to make the folder throws before any file is written.
    if (! folder.createDirectory())
        throw std::runtime_error ("could not make " + folder.getFullPathName().toStdString());

    for (int i = 0; i < count; ++i)
    {
        auto spec = make (i);
        auto file = write (folder.getChildFile (spec.path), spec.channels, spec.frames, spec.sampleRate, spec.audio, spec.bitsPerSample);
        result.paths.add (file.getFullPathName());
    }

    return result;
}

juce::File encodeMp3 (const juce::File& wav, const juce::File& mp3, const juce::StringArray& lameOptions)
{
    mp3.deleteFile();
    // The command runs as: lame --quiet, then the options, then the input and output paths.
    juce::StringArray command { "lame", "--quiet" };
    command.addArray (lameOptions);
    command.add (wav.getFullPathName());
    command.add (mp3.getFullPathName());
    juce::ChildProcess lame;

    // Encoding counts as failed if lame cannot start, runs past 60 s, exits nonzero or leaves no
    // output. The old mp3 was deleted first, so a stale file cannot pass the last check.
    if (! lame.start (command) || ! lame.waitForProcessToFinish (60000) || lame.getExitCode() != 0 || ! mp3.existsAsFile())
        throw std::runtime_error ("lame could not encode " + wav.getFullPathName().toStdString());

    return mp3;
}
}
