// What a hostile or merely odd file costs to load or refuse: every kept fuzz finding and
// crafted input for the audio target, plus a WAV that claims 1 Hz, each loaded into one pad of
// a processor prepared at 48 kHz. Any file of at most 1 MB should be settled within 100 ms.

#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const extensions[] = { ".wav", ".aiff", ".aif", ".mp3", ".flac" };

juce::File folder()
{
    static auto f = [] {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvik-bench/hostile");
        dir.createDirectory();
        return dir;
    }();
    return f;
}

// The fuzz target's encoding: the first byte picks the extension, the rest is the file.
juce::File fromFuzzInput (const juce::File& input)
{
    juce::MemoryBlock bytes;
    input.loadFileAsData (bytes);
    auto* data = static_cast<const juce::uint8*> (bytes.getData());
    auto file = folder().getChildFile (input.getFileName() + extensions[data[0] % 5]);
    file.replaceWithData (data + 1, bytes.getSize() - 1);
    return file;
}

// 2,796 frames of 8-bit mono whose header says 1 Hz: 134 million frames at 48 kHz if trusted.
juce::File oneHertzWav()
{
    constexpr int frames = 2796;
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4); out.writeInt (36 + frames); out.write ("WAVE", 4);
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (1); out.writeShort (1);
    out.writeInt (1); out.writeInt (1); out.writeShort (1); out.writeShort (8);
    out.write ("data", 4); out.writeInt (frames);
    for (int i = 0; i < frames; ++i)
        out.writeByte ((char) (128 + 100 * std::sin (i * 0.05)));
    auto file = folder().getChildFile ("one-hertz.wav");
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

void loadIntoPad (benchmark::State& state, juce::File file)
{
    PellowickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    for (auto _ : state)
        processor.loadSampleIntoPad (0, file);

    state.counters["bytes"] = (double) file.getSize();
    state.counters["pad_frames"] = processor.padLengths[0];
}

const bool registered = [] {
    benchmark::RegisterBenchmark ("BM_HostileLoad/one-hertz.wav", loadIntoPad, oneHertzWav())->Unit (benchmark::kMillisecond);

    for (auto& input : juce::File (ZORVIK_AUDIO_REGRESSIONS_DIR).findChildFiles (juce::File::findFiles, false))
        benchmark::RegisterBenchmark (("BM_HostileLoad/" + input.getFileName()).toRawUTF8(), loadIntoPad, fromFuzzInput (input))
            ->Unit (benchmark::kMillisecond);

    return true;
}();
}
