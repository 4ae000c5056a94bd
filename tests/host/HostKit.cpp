#include "HostKit.h"

namespace
{
juce::File writeConstant (const juce::File& file, float value)
{
    juce::AudioBuffer<float> audio (1, HostKit::frames);
    for (int f = 0; f < HostKit::frames; ++f)
        audio.setSample (0, f, value);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 32, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, HostKit::frames);
    return file;
}
}

HostKit::HostKit()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvik-host-kit", "", false))
{
    folder.createDirectory();
    for (int k = 0; k < 12; ++k)
        writeConstant (folder.getChildFile ("level" + juce::String (k) + ".wav"), level (k));
    writeConstant (folder.getChildFile ("loud.wav"), 1.0f);
}

HostKit::~HostKit()
{
    folder.deleteRecursively();
}

juce::MemoryBlock HostKit::stateWithPad0 (int k) const
{
    std::array<juce::String, 12> paths;
    paths[0] = folder.getChildFile ("level" + juce::String (k) + ".wav").getFullPathName();
    return state (paths);
}

juce::MemoryBlock HostKit::loudState() const
{
    std::array<juce::String, 12> paths;
    paths.fill (folder.getChildFile ("loud.wav").getFullPathName());
    return state (paths);
}

juce::MemoryBlock HostKit::everyPadState() const
{
    std::array<juce::String, 12> paths;
    std::array<bool, 12> locks {};
    for (int k = 0; k < 12; ++k)
    {
        paths[(size_t) k] = folder.getChildFile ("level" + juce::String (k) + ".wav").getFullPathName();
        locks[(size_t) k] = k % 4 == 1;
    }
    return state (paths, locks);
}

juce::MemoryBlock HostKit::state (const std::array<juce::String, 12>& paths, const std::array<bool, 12>& locks) const
{
    juce::ValueTree tree ("PELLOWICK", { { "sampleFolder", folder.getFullPathName() }, { "folderLoaded", true } });
    for (size_t i = 0; i < paths.size(); ++i)
        tree.appendChild (juce::ValueTree ("PAD", { { "locked", locks[i] }, { "samplePath", paths[i] }, { "sampleName", "" } }), nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}
