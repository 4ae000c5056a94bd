#include "BenchFixtures.h"

namespace BenchFixtures
{
namespace
{
    juce::File root()
    {
        static auto folder = [] {
            auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench");
            f.createDirectory();
            return f;
        }();
        return folder;
    }
}

juce::File fileTree (int count)
{
    auto tree = root().getChildFile ("tree-" + juce::String (count));

    if (tree.isDirectory())
        return tree;

    static const char* names[] = { "kick.wav", "SNARE.WAV", "hat.aif", "tom.flac", "perc.mp3", "notes.txt", "loop.ogg", "cover.jpg" };
    auto temp = tree.getSiblingFile (tree.getFileName() + ".partial");
    temp.deleteRecursively();

    for (int i = 0; i < count; ++i)
    {
        // 20 files a folder, folders nested three deep.
        auto folder = temp.getChildFile ("bank" + juce::String (i / 2000)).getChildFile ("set" + juce::String ((i / 200) % 10))
                          .getChildFile ("group" + juce::String ((i / 20) % 10));
        if (i % 20 == 0)
            folder.createDirectory();
        folder.getChildFile (juce::String (i) + "_" + names[i % 8]).create();
    }

    temp.moveFileTo (tree);
    return tree;
}

juce::File writeWav (const juce::File& file, double seconds, double rate)
{
    auto frames = (int) (seconds * rate);
    juce::AudioBuffer<float> audio (2, frames);
    juce::Random random (frames);

    for (int f = 0; f < frames; ++f)
    {
        auto decay = std::exp (-6.0f * (float) f / (float) frames);
        audio.setSample (0, f, decay * (0.6f * std::sin ((float) f * 0.02f) + 0.2f * (random.nextFloat() - 0.5f)));
        audio.setSample (1, f, decay * (0.6f * std::sin ((float) f * 0.021f) + 0.2f * (random.nextFloat() - 0.5f)));
    }

    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

juce::File oneShots()
{
    auto folder = root().getChildFile ("one-shots");

    if (! folder.isDirectory())
        for (int i = 0; i < 12; ++i)
            writeWav (folder.getChildFile ("hit" + juce::String (i) + ".wav"), 0.2 + 0.1 * i, 44100.0);

    return folder;
}
}
