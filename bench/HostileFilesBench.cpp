// What a hostile or merely odd file costs to load or refuse: every kept fuzz finding and
// crafted input for the audio target, plus a WAV that claims 1 Hz, each loaded into one pad of
// a processor prepared at 48 kHz; and, for scale, a megabyte of real 8-bit audio at the lowest
// rates a pad takes.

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

// An 8-bit mono WAV of the given rate and length.
juce::File eightBitWav (const juce::String& name, int rate, int frames)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4); out.writeInt (36 + frames); out.write ("WAVE", 4);
    out.write ("fmt ", 4); out.writeInt (16); out.writeShort (1); out.writeShort (1);
    out.writeInt (rate); out.writeInt (rate); out.writeShort (1); out.writeShort (8);
    out.write ("data", 4); out.writeInt (frames);
    for (int i = 0; i < frames; ++i)
        out.writeByte ((char) (128 + 100 * std::sin (i * 0.05)));
    auto file = folder().getChildFile (name);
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
    // 2,796 frames whose header says 1 Hz: 134 million frames at 48 kHz if it were trusted.
    benchmark::RegisterBenchmark ("BM_HostileLoad/one-hertz.wav", loadIntoPad, eightBitWav ("one-hertz.wav", 1, 2796))
        ->Unit (benchmark::kMillisecond);

    // Not hostile, but the most audio a megabyte of WAV really holds: 1,048,576 frames at the
    // lowest rates loaded, which the pad holds at 48 kHz.
    for (auto rate : { 1000, 8000 })
        benchmark::RegisterBenchmark (("BM_HostileLoad/megabyte-8-bit-mono-at-" + juce::String (rate) + "-Hz.wav").toRawUTF8(), loadIntoPad,
                                      eightBitWav ("megabyte-" + juce::String (rate) + ".wav", rate, 1 << 20))
            ->Unit (benchmark::kMillisecond);

    for (auto& input : juce::File (ZORVIK_AUDIO_REGRESSIONS_DIR).findChildFiles (juce::File::findFiles, false))
        benchmark::RegisterBenchmark (("BM_HostileLoad/" + input.getFileName()).toRawUTF8(), loadIntoPad, fromFuzzInput (input))
            ->Unit (benchmark::kMillisecond);

    return true;
}();
}
