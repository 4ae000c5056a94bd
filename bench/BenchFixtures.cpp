/*
 * Builds benchmark material under one shared temp folder: real one-shots in four formats, file
 * trees whose audio entries hard-link to them, WAV and FLAC writers fed by a per-sample callback,
 * and an MP3 encode through an external lame process. Each builder checks whether its folder
 * already exists, so material left by an earlier run is reused rather than remade. fileTree builds
 * into a ".partial" sibling and renames it only once complete, so an interrupted build is redone
 * instead of reused. walkTree is the readdir recursion behind both bareWalk and
 * bareWalkCollecting, sharing one path string that it grows and trims in place.
 */
#include "BenchFixtures.h"

#include <FLAC/stream_encoder.h>

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

namespace BenchFixtures
{
namespace
{
    juce::File root()
    {
        // The lambda runs on the first call only; every later call returns the same folder without
        // touching the disk.
        static auto folder = [] {
            auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench");
            f.createDirectory();
            return f;
        }();
        return folder;
    }
}

// One real one-shot per format; every audio name in a tree is a hard link to one of them,
// so a tree of any size costs almost no disk and every dealt pad really decodes.
static juce::File sourceFor (const juce::String& name)
{
    auto sources = root().getChildFile ("sources");

    // The folder's existence stands for all four sources; writeWav creates it along with one.wav.
    if (! sources.isDirectory())
    {
        writeWav (sources.getChildFile ("one.wav"), 0.4, 44100.0);
        // 17640 frames is 0.4 s at 44.1 kHz, the same length as the WAV above.
        juce::AudioBuffer<float> audio (2, 17640);
        for (int f = 0; f < 17640; ++f)
            audio.setSample (0, f, 0.5f * std::sin ((float) f * 0.03f)), audio.setSample (1, f, 0.5f * std::sin ((float) f * 0.031f));
        juce::AiffAudioFormat aiff;
        juce::FlacAudioFormat flac;
        for (auto [format, file] : { std::pair<juce::AudioFormat*, juce::String> { &aiff, "one.aif" }, { &flac, "one.flac" } })
        {
            // Both AIFF and FLAC are written as 16-bit stereo at 44.1 kHz.
            std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (new juce::FileOutputStream (sources.getChildFile (file)), 44100.0, 2, 16, {}, 0));
            writer->writeFromAudioSampleBuffer (audio, 0, 17640);
        }
        // The MP3 is copied from the fixtures folder rather than encoded, so making sources needs
        // no encoder.
        juce::File (ZORVIK_FIXTURES_DIR "/tone.mp3").copyFileTo (sources.getChildFile ("one.mp3"));
    }

    // Only the text after the last dot picks the source, lowercased: "SNARE.WAV" maps to one.wav,
    // "tom.flac" to one.flac.
    auto extension = name.fromLastOccurrenceOf (".", false, false).toLowerCase();
    return sources.getChildFile ("one." + extension);
}

juce::File fileTree (int count)
{
    auto tree = root().getChildFile ("audio-tree-" + juce::String (count));

    // A folder under the final name is always complete, since only a finished build is renamed to
    // it.
    if (tree.isDirectory())
        return tree;

    static const char* names[] = { "kick.wav", "SNARE.WAV", "hat.aif", "tom.flac", "perc.mp3", "notes.txt", "loop.ogg", "cover.jpg" };
    // Any leftover partial build from an interrupted run is deleted so the loop starts from
    // nothing.
    auto temp = tree.getSiblingFile (tree.getFileName() + ".partial");
    temp.deleteRecursively();

    for (int i = 0; i < count; ++i)
    {
        // 20 files a folder, folders nested three deep.
        auto folder = temp.getChildFile ("bank" + juce::String (i / 2000)).getChildFile ("set" + juce::String ((i / 200) % 10))
                          .getChildFile ("group" + juce::String ((i / 20) % 10));
        // Each folder is created once, on the first of its 20 files.
        if (i % 20 == 0)
            folder.createDirectory();
        // Names cycle every eight entries: i = 11 gives "11_tom.flac", i = 13 gives
        // "13_notes.txt".
        auto file = folder.getChildFile (juce::String (i) + "_" + names[i % 8]);

        // The first five names are audio and get real content; the other three become empty files.
        if (i % 8 < 5)
        {
            // A copy where the file system takes no hard links, so the tree is complete either way.
            const auto source = sourceFor (file.getFileName());
            if (link (source.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) != 0)
                source.copyFileTo (file);
        }
        else
            file.create();
    }

    // The rename publishes the tree in one step, making it visible to the existence check above.
    temp.moveFileTo (tree);
    return tree;
}

namespace
{
    // The walk both floors share: readdir and the path text, nothing else; onEntry sees each
    // entry that is not a folder, with its full path in `path`.
    template <typename OnEntry>
    void walkTree (std::string& path, OnEntry& onEntry)
    {
        auto* dir = opendir (path.c_str());
        if (dir == nullptr)
            return;

        auto length = path.size();
        while (auto* entry = readdir (dir))
        {
            // Skips ".", ".." and every hidden entry.
            if (entry->d_name[0] == '.')
                continue;
            // Trimming back to the folder's own length before each entry keeps earlier names from
            // piling up in the path.
            path.resize (length);
            path += '/';
            path += entry->d_name;

            // Only entries reported as DT_DIR are recursed into; any other type, links included,
            // goes to onEntry.
            if (entry->d_type == DT_DIR)
                walkTree (path, onEntry);
            else
                onEntry (path, entry->d_name);
        }
        // Restores the caller's path, so after the walk the string is what it was before.
        path.resize (length);
        closedir (dir);
    }
}

long bareWalk (std::string& path)
{
    long count = 0;
    // Counts every non-folder entry, audio or not.
    auto counting = [&count] (const std::string&, const char*) { ++count; };
    walkTree (path, counting);
    return count;
}

void bareWalkCollecting (std::string& path, juce::StringArray& paths)
{
    auto collecting = [&paths] (const std::string& fullPath, const char* name)
    {
        // The last dot picks the extension, compared case-blind so "SNARE.WAV" is kept; names
        // without a dot, and ".ogg", ".txt" or ".jpg", are skipped.
        auto* dot = std::strrchr (name, '.');
        if (dot != nullptr && (strcasecmp (dot, ".wav") == 0 || strcasecmp (dot, ".aif") == 0 || strcasecmp (dot, ".aiff") == 0
                               || strcasecmp (dot, ".mp3") == 0 || strcasecmp (dot, ".flac") == 0))
            paths.add (juce::String::fromUTF8 (fullPath.data(), (int) fullPath.size()));
    };
    walkTree (path, collecting);
}

juce::File writeWav (const juce::File& file, double seconds, double rate)
{
    // Truncates to whole frames: 0.2 s at 44100 Hz gives 8820.
    auto frames = (int) (seconds * rate);
    juce::AudioBuffer<float> audio (2, frames);
    // Seeding with the frame count makes the noise identical for any two files of the same length.
    juce::Random random (frames);

    for (int f = 0; f < frames; ++f)
    {
        // The envelope falls from 1 to exp(-6), about 0.0025, at the last frame.
        auto decay = std::exp (-6.0f * (float) f / (float) frames);
        audio.setSample (0, f, decay * (0.6f * std::sin ((float) f * 0.02f) + 0.2f * (random.nextFloat() - 0.5f)));
        audio.setSample (1, f, decay * (0.6f * std::sin ((float) f * 0.021f) + 0.2f * (random.nextFloat() - 0.5f)));
    }

    file.getParentDirectory().createDirectory();
    // FileOutputStream writes after any existing content, so the old file is removed first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

juce::File oneShots()
{
    auto folder = root().getChildFile ("one-shots");

    // Lengths step by 0.1 s from 0.2 s for hit0 upward.
    if (! folder.isDirectory())
        for (int i = 0; i < 12; ++i)
            writeWav (folder.getChildFile ("hit" + juce::String (i) + ".wav"), 0.2 + 0.1 * i, 44100.0);

    return folder;
}

juce::File writeEightBitWav (const juce::File& file, int rate, int channels, int frames,
                             const std::function<int (int, juce::int64)>& sample)
{
    // At 8 bits each sample is one byte, so the data size is frames times channels.
    auto dataBytes = frames * channels;
    juce::MemoryOutputStream out;
    // The RIFF size counts everything after its own 8 bytes: the 36 header bytes plus the data.
    out.write ("RIFF", 4); out.writeInt (36 + dataBytes); out.write ("WAVE", 4);
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (1); out.writeShort ((short) channels);
    // Byte rate is rate × channels and block align is channels, both because each sample is one
    // byte.
    out.writeInt (rate); out.writeInt (rate * channels); out.writeShort ((short) channels); out.writeShort (8);
    out.write ("data", 4); out.writeInt (dataBytes);

    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out.writeByte ((char) (128 + juce::jlimit (-128, 127, sample (c, f))));

    file.getParentDirectory().createDirectory();
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

juce::File writeFlac (const juce::File& file, int rate, int channels, juce::int64 frames,
                      const std::function<int (int, juce::int64)>& sample)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    auto* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_streamable_subset (encoder, false); // rates above 655,350 Hz
    FLAC__stream_encoder_set_channels (encoder, (unsigned) channels);
    FLAC__stream_encoder_set_bits_per_sample (encoder, 16);
    FLAC__stream_encoder_set_sample_rate (encoder, (unsigned) rate);
    FLAC__stream_encoder_set_compression_level (encoder, 5);
    FLAC__stream_encoder_set_blocksize (encoder, 4096);
    FLAC__stream_encoder_set_total_samples_estimate (encoder, (FLAC__uint64) frames);
    // If init fails, ok stays false, the loop never runs, and finish, delete and the file removal
    // below still happen.
    auto ok = FLAC__stream_encoder_init_file (encoder, file.getFullPathName().toRawUTF8(), nullptr, nullptr)
              == FLAC__STREAM_ENCODER_INIT_STATUS_OK;

    constexpr int chunk = 4096;
    std::vector<FLAC__int32> interleaved ((size_t) (chunk * channels));

    for (juce::int64 done = 0; ok && done < frames; done += chunk)
    {
        // The last chunk is partial: 10000 frames go as 4096, 4096 and 1808.
        auto count = (int) juce::jmin ((juce::int64) chunk, frames - done);

        for (int f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                interleaved[(size_t) (f * channels + c)] = sample (c, done + f);

        ok = FLAC__stream_encoder_process_interleaved (encoder, interleaved.data(), (unsigned) count);
    }

    // finish is called before ok is tested so the encoder is always flushed and finished, even
    // after a failed chunk.
    ok = FLAC__stream_encoder_finish (encoder) && ok;
    FLAC__stream_encoder_delete (encoder);

    // A failed encode leaves no file, so callers detect failure by the file's absence.
    if (! ok)
        file.deleteFile();

    return file;
}

juce::File encodeMp3 (const juce::File& wav, const juce::File& mp3, const juce::StringArray& lameOptions)
{
    mp3.deleteFile();
    juce::StringArray command { "lame", "--quiet" };
    command.addArray (lameOptions);
    command.add (wav.getFullPathName());
    command.add (mp3.getFullPathName());
    juce::ChildProcess lame;

    // A timeout of -1 waits without limit; a failed start or a nonzero exit removes any partial
    // output, so the file exists only after a successful encode.
    if (! lame.start (command) || ! lame.waitForProcessToFinish (-1) || lame.getExitCode() != 0)
        mp3.deleteFile();

    return mp3;
}
}
