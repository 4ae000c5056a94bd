#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

/** Path joining for tests: folder / "sub/file.wav". */
inline juce::File operator/ (const juce::File& folder, const juce::String& relativePath)
{
    return folder.getChildFile (relativePath);
}

/** Audio fixtures made in the test: files written with the framework's own writers. */
namespace TestAudio
{
    /** A fresh, empty folder of this object's own under the temp folder, deleted with its
        contents when this goes. Made in one step (mkdtemp), so test processes that ctest
        runs side by side can never be handed the same folder. */
    class TempFolder
    {
    public:
        explicit TempFolder (const char* prefix = "zorvik-test");
        ~TempFolder();
        TempFolder (const TempFolder&) = delete;
        TempFolder& operator= (const TempFolder&) = delete;

        const juce::File& get() const noexcept { return folder; }
        juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }
    private:
        juce::File folder;
    };

    /** A new folder under the temp folder, made in one step: nobody else is given it. The
        caller deletes it. Throws when the temp folder cannot take one. */
    juce::File makeUniqueFolder (const char* prefix);

    using Generator = std::function<float (int channel, int frame)>;

    /** Writes an audio file; the format follows the extension (wav, aif/aiff, flac).
        32-bit WAV is float, so any value round-trips exactly. Returns the file. */
    juce::File write (const juce::File& file, int channels, int frames, double sampleRate,
                      const Generator& generator, int bitsPerSample = 32);

    /** A constant-valued float WAV: handy for exact mixing checks. */
    juce::File writeConstant (const juce::File& file, int frames, float value, double sampleRate = 44100.0);

    /** Distinct per-channel ramp, so channel mix-ups and offsets show. */
    float ramp (int channel, int frame);

    /** Reads a whole file back with the framework's readers (for comparisons). */
    juce::AudioBuffer<float> read (const juce::File& file, double* sampleRate = nullptr);

    /** The folders of a library sorted by role, relative to the library: Kicks, Snares,
        Hats/Closed, Hats/Open, Claps and Percussion. */
    juce::StringArray roleFolders();

    /** Writes a library sorted by role: filesPerFolder short WAVs in each of roleFolders(),
        named after the folder ("Kicks 3.wav"). Returns the library folder. */
    juce::File writeRoleLibrary (const juce::File& library, int filesPerFolder);

    /** Encodes a WAV to MP3 with Debian's lame (a test package), given its options. Throws
        when lame is missing or fails. */
    juce::File encodeMp3 (const juce::File& wav, const juce::File& mp3, const juce::StringArray& lameOptions);

    /** Writes bytes to a file, creating parent folders (no bytes: an empty file). */
    juce::File writeBytes (const juce::File& file, const void* data, size_t size);

    //== sample folders ======================================================
    /** How one file of a sample folder is made. */
    struct SampleFile
    {
        juce::String path;            // relative to the folder
        int channels = 1;
        int frames = 64;
        double sampleRate = 44100.0;
        Generator audio = [] (int, int) { return 0.25f; };
        int bitsPerSample = 32;
    };

    /** The usual file i: "hit<i>.wav", even ones in "one/", odd ones in "two/deeper/" (so a
        scan has to recurse), 64 frames of a constant 0.25. */
    SampleFile shortHit (int index);

    struct SampleFolder
    {
        juce::File folder;
        juce::StringArray paths;      // full paths, in index order
    };

    /** Writes count files into folder (made as needed), file i as make (i) describes it. */
    SampleFolder writeSampleFolder (const juce::File& folder, int count,
                                    const std::function<SampleFile (int index)>& make = shortHit);
}
