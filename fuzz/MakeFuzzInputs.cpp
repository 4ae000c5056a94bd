// Writes the fuzz targets' seed corpus and the crafted inputs of the unit tests:
//   fuzz_inputs <fuzz folder> <tone.mp3>
// Seeds go to <fuzz folder>/corpus/<target>/, crafted inputs to
// <fuzz folder>/regressions/<target>/crafted-*. The output is the same on every run.

#include "FuzzSandbox.h"

#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "processor/PluginProcessor.h"
#include "support/CraftedFiles.h"

#include <cstdio>

namespace
{
    // main sets these once before any writer runs, and every output path is built from one of
    // these two roots.
    juce::File corpus, regressions;

    // Makes the parent folder first, so a fresh fuzz folder works. Any failed write prints the
    // path to stderr and ends the program with status 1.
    void writeFile (const juce::File& file, const void* data, size_t size)
    {
        file.getParentDirectory().createDirectory();

        if (! file.replaceWithData (data, size))
        {
            std::fprintf (stderr, "could not write %s\n", file.getFullPathName().toRawUTF8());
            std::exit (1);
        }
    }

    void writeFile (const juce::File& file, const juce::MemoryBlock& block)
    {
        writeFile (file, block.getData(), block.getSize());
    }

    //== state ================================================================
    juce::MemoryBlock stateOf (PellowickAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Pads loaded one by one (dealing is random, and seeds must not change between runs).
    void loadPads (PellowickAudioProcessor& processor, int numPads)
    {
        auto samples = FuzzSandbox::sampleFiles();
        // These are set by hand instead of loading the folder, whose dealing is random. The saved
        // state then names the sandbox folder as if it had been loaded.
        processor.sampleFolder = FuzzSandbox::sampleFolder();
        processor.folderLoaded = true;

        // sampleFiles holds six files, so pad i gets file i % 6. With three pads these are
        // kick.wav, snare.aif and clap.aiff, and pad 7 would get snare.aif.
        for (int i = 0; i < numPads; ++i)
            processor.loadSampleIntoPad (i, samples[i % samples.size()]);

        // Every third pad (0, 3, 6, and so on) is locked whether or not it was loaded, so the
        // seeds carry both locked and unlocked pads.
        for (int i = 0; i < PellowickAudioProcessor::numPads; i += 3)
            processor.padLocked[(size_t) i] = true;
    }

    // Writes four seed states for the state target: a processor that was never loaded, a partly
    // loaded kit, a fully loaded kit, and one whose paths point at missing files.
    void writeStates()
    {
        auto folder = corpus.getChildFile ("state");

        PellowickAudioProcessor fresh;
        writeFile (folder.getChildFile ("fresh.state"), stateOf (fresh));

        PellowickAudioProcessor some;
        loadPads (some, 3);
        writeFile (folder.getChildFile ("three-pads.state"), stateOf (some));

        PellowickAudioProcessor full;
        loadPads (full, PellowickAudioProcessor::numPads);
        writeFile (folder.getChildFile ("full-kit.state"), stateOf (full));

        // A project moved to another machine: its folder and files are gone.
        PellowickAudioProcessor moved;
        loadPads (moved, 4);
        // The folder and the first four paths are rewritten after loading, so the state names
        // files that do not exist under a missing "gone" folder. Each path uses its pad's
        // sampleNames entry with a .wav extension.
        moved.sampleFolder = FuzzSandbox::sampleFolder().getChildFile ("gone");
        for (size_t i = 0; i < 4; ++i)
            moved.samplePaths[i] = moved.sampleFolder.getChildFile (moved.sampleNames[i] + ".wav").getFullPathName();
        writeFile (folder.getChildFile ("moved.state"), stateOf (moved));
    }

    // Blocks built to make an unguarded value-tree reader allocate, loop or recurse without end.
    void writeHostileStates()
    {
        auto folder = regressions.getChildFile ("state");

        // Each kind writes one crafted block, and the switch gives it both its file name and its
        // bytes.
        for (int kind = 0; kind < 8; ++kind)
        {
            juce::MemoryOutputStream out;
            // Writes the string together with its terminating zero byte, which is strlen + 1
            // bytes.
            auto text = [&out] (const char* s) { out.write (s, strlen (s) + 1); };
            const char* name = "";

            switch (kind)
            {
                case 0: name = "two-billion-children";
                    // The count written is 0x7fffffff (2147483647), and the block ends right after
                    // it, so nothing backs the claimed count.
                    text ("PELLOWICK"); out.writeByte (0); out.writeByte (4); out.writeInt (0x7fffffff); break;
                case 1: name = "two-billion-properties";
                    text ("PELLOWICK"); out.writeByte (4); out.writeInt (0x7fffffff); break;
                // The length written is 0x7ffffff0, yet only a few bytes follow it.
                case 2: name = "two-gigabyte-string";
                    text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
                    out.writeByte (4); out.writeInt (0x7ffffff0); out.writeByte (5); text ("x"); break;
                case 3: name = "deep-nesting";
                    // Ten thousand copies of one "PAD" record sit back to back, with no
                    // "PELLOWICK" name before them.
                    for (int i = 0; i < 10000; ++i) { text ("PAD"); out.writeByte (0); out.writeByte (1); out.writeByte (1); }
                    break;
                case 4: name = "huge-array";
                    text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
                    out.writeByte (1); out.writeByte (6); out.writeByte (7); out.writeByte (4); out.writeInt (0x7fffffff); out.writeByte (0); break;
                case 5: name = "binary-data";
                    text ("PELLOWICK"); out.writeByte (1); out.writeByte (1); text ("sampleFolder");
                    out.writeByte (1); out.writeByte (3); out.writeByte (8); out.writeByte (1); out.writeByte (2); out.writeByte (0); break;
                case 6: name = "negative-count";
                    // 0x81 is cast to char so that the written byte has its high bit set, which is
                    // the case the file name calls negative.
                    text ("PELLOWICK"); out.writeByte (0); out.writeByte ((char) 0x81); out.writeByte (5); break;
                default: name = "unterminated-name";
                    // Writes the nine name bytes with no terminating zero, so the name runs to the
                    // end of the block.
                    out.write ("PELLOWICK", 9); break;
            }

            // The crafted- prefix is what marks these files as the unit tests' crafted inputs
            // under regressions.
            writeFile (folder.getChildFile (juce::String ("crafted-") + name), out.getMemoryBlock());
        }
    }

    //== kits =================================================================
    void writeKits()
    {
        auto folder = corpus.getChildFile ("kit");
        // The folder is made up front because the kit writes go through KitFile::write rather than
        // the local writeFile, which makes parent folders.
        folder.createDirectory();
        auto write = [&folder] (const char* name, const KitData& kit)
        {
            // A failed write exits with status 1, the same way writeFile does.
            if (! KitFile::write (folder.getChildFile (name), kit))
            {
                std::fprintf (stderr, "could not write the kit %s\n", name);
                std::exit (1);
            }
        };

        PellowickAudioProcessor full;
        loadPads (full, PellowickAudioProcessor::numPads);
        // Captured from a processor loaded the same fixed way, so this kit names only sandbox
        // files.
        write ("full.json", KitApplier::capture (full));

        // This kit has a folder and pad data but no samples or locks.
        KitData folderOnly;
        folderOnly.folderPath = FuzzSandbox::sampleFolder().getFullPathName();
        folderOnly.hasPadData = true;
        write ("folder-only.json", folderOnly);

        KitData unusable;
        // Covers several kinds of path: a "~" path, a bare name, an empty string, a missing
        // absolute file and one real sandbox file, with locks on the first and third.
        unusable.folderPath = "~/samples";
        unusable.hasPadData = true;
        unusable.samples.addArray ({ "kick.wav", "", FuzzSandbox::sampleFolder().getChildFile ("gone.wav").getFullPathName(),
                                     FuzzSandbox::sampleFiles()[1].getFullPathName() });
        unusable.locks.addArray ({ true, false, true, false });
        write ("unusable-paths.json", unusable);
    }

    void writeHostileKits()
    {
        auto folder = regressions.getChildFile ("kit");
        // Each entry pairs a file name with the exact text to write. The depths of 5000 and 50000
        // open brackets test a recursive parser's stack.
        const std::pair<const char*, juce::String> kits[] = {
            { "top-level-array", "[1,2]" },
            { "a-string", "\"{}\"" },
            { "deep-nesting", juce::String::repeatedString ("[", 50000) },
            { "deep-nesting-in-a-member", "{\"samples\":" + juce::String::repeatedString ("[", 5000) },
            { "deep-nesting-after-a-single-quoted-quote", "{\"a\":'\"',\"b\":" + juce::String::repeatedString ("[", 50000) },
            { "unterminated", "{\"samples\":[\"/a" },
            { "wrong-types", R"({"samples":[7,null,"/x",{"a":1},[]],"locks":[1,0,"x"],"folderPath":12})" },
            { "more-than-twelve", R"({"samples":["1","2","3","4","5","6","7","8","9","10","11","12","13"],"locks":[]})" },
            { "dot-dot-paths", R"({"folderPath":"/tmp/../..","samples":["/../../etc/passwd"],"locks":[true]})" },
        };

        // Written as raw UTF-8 with no terminating zero, because getNumBytesAsUTF8 does not count
        // one.
        for (auto& [name, text] : kits)
            writeFile (folder.getChildFile (juce::String ("crafted-") + name), text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    //== audio files ==========================================================
    // The audio target's first byte picks the extension, in this order.
    enum Extension : juce::uint8 { wav, aiff, aif, mp3, flac };

    // Prepends the byte that checkAudioFile reads as an index into its five extensions, which are
    // in the same order as this enum. For example, mp3 is 3, and 3 % 5 picks ".mp3".
    juce::MemoryBlock withExtension (Extension extension, const juce::MemoryBlock& file)
    {
        juce::MemoryBlock block (&extension, 1);
        block.append (file.getData(), file.getSize());
        return block;
    }

    // Encodes a short sine with a phase offset per channel into an in-memory file of the given
    // format, rate and bit depth.
    juce::MemoryBlock encode (juce::AudioFormat& format, int channels, int frames, double rate, int bits)
    {
        juce::AudioBuffer<float> audio (channels, frames);

        // The gain falls linearly toward zero: at f = frames / 2 it is 0.7 * 0.5 = 0.35 times the
        // sine.
        for (int c = 0; c < channels; ++c)
            for (int f = 0; f < frames; ++f)
                audio.setSample (c, f, 0.7f * std::sin (0.2f * (float) f + (float) c) * (1.0f - (float) f / (float) frames));

        juce::MemoryBlock block;
        // The stream is a raw pointer because a writer that gets created takes ownership of it.
        // When no writer is created, the stream is deleted below.
        auto* stream = new juce::MemoryOutputStream (block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, rate, (unsigned) channels, bits, {}, 0));

        if (writer == nullptr)
        {
            delete stream;
            std::fprintf (stderr, "no %d-bit writer for %s\n", bits, format.getFormatName().toRawUTF8());
            std::exit (1);
        }

        writer->writeFromAudioSampleBuffer (audio, 0, frames);
        writer.reset(); // finishes the header
        // The writer has been destroyed by now, so the block holds the whole file.
        return block;
    }

    void writeAudioFiles (const juce::File& toneMp3)
    {
        auto folder = corpus.getChildFile ("audio");
        juce::WavAudioFormat wavFormat;
        juce::AiffAudioFormat aiffFormat;
        juce::FlacAudioFormat flacFormat;

        // These eight encoded seeds vary format, channel count, rate and bit depth (from 8 to 32
        // bits), and each is 24 to 64 frames long.
        writeFile (folder.getChildFile ("mono-16.wav"), withExtension (wav, encode (wavFormat, 1, 48, 44100.0, 16)));
        writeFile (folder.getChildFile ("stereo-24.wav"), withExtension (wav, encode (wavFormat, 2, 32, 48000.0, 24)));
        writeFile (folder.getChildFile ("stereo-float.wav"), withExtension (wav, encode (wavFormat, 2, 24, 96000.0, 32)));
        writeFile (folder.getChildFile ("mono-8.wav"), withExtension (wav, encode (wavFormat, 1, 40, 22050.0, 8)));
        writeFile (folder.getChildFile ("stereo-16.aiff"), withExtension (aiff, encode (aiffFormat, 2, 32, 44100.0, 16)));
        writeFile (folder.getChildFile ("mono-24.aif"), withExtension (aif, encode (aiffFormat, 1, 40, 32000.0, 24)));
        writeFile (folder.getChildFile ("mono-16.flac"), withExtension (flac, encode (flacFormat, 1, 64, 44100.0, 16)));
        writeFile (folder.getChildFile ("stereo-24.flac"), withExtension (flac, encode (flacFormat, 2, 48, 88200.0, 24)));

        // The MP3 seed is copied as is from the file named on the command line. Failing to read it
        // exits with status 1.
        juce::MemoryBlock tone;
        if (! toneMp3.loadFileAsData (tone))
        {
            std::fprintf (stderr, "could not read %s\n", toneMp3.getFullPathName().toRawUTF8());
            std::exit (1);
        }
        writeFile (folder.getChildFile ("tone.mp3"), withExtension (mp3, tone));
    }

    // The refused files of the pad-loading tests (the very wide ones carry less data here).
    void writeCraftedAudioFiles()
    {
        auto folder = regressions.getChildFile ("audio");
        // Each entry names the output file, its extension byte and its bytes from Crafted. The
        // last entry puts WAV bytes behind the mp3 index, so that ".mp3" file can only be read by
        // its content.
        const std::tuple<const char*, Extension, juce::MemoryBlock> files[] = {
            { "truncated-wav", wav, Crafted::wav ({ 1, 2, 44100, 16, 40000, 100 }) },
            { "wav-claiming-four-billion-bytes", wav, Crafted::wav ({ 1, 2, 44100, 16, 0xfffffff0u, 64 }) },
            { "12-bit-wav", wav, Crafted::wav ({ 1, 2, 44100, 12, 300, 300 }) },
            { "wav-without-channels", wav, Crafted::wav ({ 1, 0, 44100, 16, 64, 64 }) },
            { "wav-with-30000-channels", wav, Crafted::wav ({ 1, 30000, 44100, 32, 240000, 2000 }) },
            { "wav-at-zero-hertz", wav, Crafted::wav ({ 1, 2, 0, 16, 400, 400 }) },
            { "4-bit-aiff", aiff, Crafted::aiff ({ 2, 100, 4, 44100.0, 100 }) },
            { "aif-with-32000-channels", aif, Crafted::aiff ({ 32000, 2, 32, 44100.0, 2000 }) },
            { "aiff-claiming-two-billion-frames", aiff, Crafted::aiff ({ 2, 0x7fffffffu, 16, 44100.0, 400, 0x7ffffff0u }) },
            { "aiff-claiming-negative-frames", aiff, Crafted::aiff ({ 2, 0x80000000u, 16, 44100.0, 400 }) },
            { "flac-claiming-billions-of-frames", flac, Crafted::flacClaiming (0xfffffffffULL) },
            { "wav-bytes-as-mp3", mp3, Crafted::wav ({ 1, 2, 44100, 16, 400, 400 }) },
        };

        for (auto& [name, extension, file] : files)
            writeFile (folder.getChildFile (juce::String ("crafted-") + name), withExtension (extension, file));
    }
}

int main (int argc, char** argv)
{
    // Exactly two arguments are required, and relative paths are resolved against the working
    // directory.
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: fuzz_inputs <fuzz folder> <tone.mp3>\n");
        return 2;
    }

    const juce::File fuzzFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    corpus = fuzzFolder.getChildFile ("corpus");
    regressions = fuzzFolder.getChildFile ("regressions");

    // Seeds are written first, then each target's crafted inputs. The sandbox sample folder is
    // built the first time a writer asks for it.
    writeStates();
    writeHostileStates();
    writeKits();
    writeHostileKits();
    writeAudioFiles (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    writeCraftedAudioFiles();
    return 0;
}
