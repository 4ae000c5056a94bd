// What a hostile or merely odd file costs to load or refuse: every kept fuzz finding and
// crafted input for the audio target, plus a WAV that claims 1 Hz, each loaded into one pad of
// a processor prepared at 48 kHz; and the costliest files of at most a megabyte for each
// format, each loaded into a 48 kHz and a 192 kHz session. Those are the longest audio a
// megabyte holds (8-bit WAV at low rates, FLAC of silence, MP3 at the lowest bit rate lame
// writes), which a pad refuses, and the longest audio a pad takes at the highest rates a
// megabyte carries it at, which it decodes and converts whole. The floor beside the costliest:
// libFLAC decoding it into nothing, and the resampler converting it. The longest 192 kHz stereo
// a pad takes shows the most memory a pad holds in a 48, 96 and 192 kHz session (pad_MB).

#include "BenchFixtures.h"
#include "processor/AudioFileDecoder.h"
#include "processor/PluginProcessor.h"
#include "processor/SampleRateConverter.h"

#include <FLAC/stream_decoder.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>

namespace
{
const char* const extensions[] = { ".wav", ".aiff", ".aif", ".mp3", ".flac" };
constexpr juce::int64 megabyte = 1 << 20;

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

int tone (int channel, juce::int64 frame)
{
    return (int) (100.0 * std::sin ((double) frame * (channel == 0 ? 0.05 : 0.047)));
}

int silence (int, juce::int64) { return 0; }

// One step either way, at one sample in 32 on each channel: as quiet as audio gets without
// being digital silence, and nearly as compressible.
int nearSilence (int channel, juce::int64 frame)
{
    auto h = (juce::uint32) frame * 2654435761u ^ (juce::uint32) (channel + 1) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 31) != 0 ? 0 : ((h >> 5) & 1) != 0 ? 1 : -1;
}

// The most a pad takes at a rate: the longest file that still loads.
juce::int64 atTheLimit (int rate)
{
    return AudioFileDecoder::maxFramesAt ((double) rate);
}

juce::File mp3 (const juce::String& name, int rate, int channels, juce::int64 frames, const juce::StringArray& lameOptions)
{
    auto wav = folder().getChildFile (name + ".source.wav");
    juce::AudioBuffer<float> audio (channels, (int) frames);
    for (int c = 0; c < channels; ++c)
        for (int f = 0; f < (int) frames; ++f)
            audio.setSample (c, f, (float) tone (c, f) / 128.0f + 0.01f * (float) nearSilence (c, f));

    wav.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (wav), rate, (unsigned) channels, 16, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, (int) frames);
    writer.reset();

    auto file = BenchFixtures::encodeMp3 (wav, folder().getChildFile (name), lameOptions);
    wav.deleteFile();
    return file;
}

// The highest MPEG-1 layer III bit rate at which `seconds` fit in a megabyte.
int kbpsForAMegabyte (double seconds)
{
    int best = 32;
    for (auto kbps : { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 })
        if ((double) kbps * 1000.0 / 8.0 * seconds + 4096.0 <= (double) megabyte)
            best = kbps;
    return best;
}

using Maker = std::function<juce::File()>;

const std::vector<std::pair<juce::String, Maker>>& worstCases()
{
    static const std::vector<std::pair<juce::String, Maker>> cases {
        // The longest audio a megabyte holds, per format: each is far past what a pad takes.
        { "wav-8-bit-mono-1-kHz-17-min.wav", [] { return BenchFixtures::writeEightBitWav (folder().getChildFile ("low-1k.wav"), 1000, 1, megabyte - 64, tone); } },
        { "wav-8-bit-mono-8-kHz-2-min.wav", [] { return BenchFixtures::writeEightBitWav (folder().getChildFile ("low-8k.wav"), 8000, 1, megabyte - 64, tone); } },
        { "flac-silence-44.1-kHz-stereo-100-min.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("silence-44k.flac"), 44100, 2, 100 * 60 * 44100, silence); } },
        { "flac-near-silence-44.1-kHz-stereo-80-s.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("near-silence-44k.flac"), 44100, 2, 80 * 44100, nearSilence); } },
        { "flac-silence-192-kHz-stereo-20-min.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("silence-192k.flac"), 192000, 2, 20 * 60 * 192000, silence); } },
        // A rate no sample library uses: refused on its header.
        { "flac-silence-768-kHz-stereo-5-min.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("silence-768k.flac"), 768000, 2, 5 * 60 * 768000, silence); } },
        { "mp3-8-kbit-s-mono-17-min.mp3", [] { return mp3 ("low-8kbps.mp3", 8000, 1, 1040 * 8000, { "--cbr", "-b", "8", "-m", "m" }); } },

        // The longest a pad takes, at the highest rate a megabyte holds it at: decoded and
        // converted whole.
        { "wav-8-bit-stereo-at-the-limit.wav", [] {
              auto rate = (int) ((double) (megabyte - 64) / 2.0 / AudioFileDecoder::maxSeconds);
              return BenchFixtures::writeEightBitWav (folder().getChildFile ("limit-8bit.wav"), rate, 2, (int) atTheLimit (rate), tone); } },
        { "wav-8-bit-mono-192-kHz-5.5-s.wav", [] { return BenchFixtures::writeEightBitWav (folder().getChildFile ("high-192k.wav"), 192000, 1, megabyte - 64, tone); } },
        { "flac-near-silence-44.1-kHz-stereo-at-the-limit.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("limit-near-silence-44k.flac"), 44100, 2, atTheLimit (44100), nearSilence); } },
        { "flac-silence-176.4-kHz-stereo-at-the-limit.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("limit-silence-176k.flac"), 176400, 2, atTheLimit (176400), silence); } },
        { "flac-silence-192-kHz-stereo-at-the-limit.flac", [] { return BenchFixtures::writeFlac (folder().getChildFile ("limit-silence-192k.flac"), 192000, 2, atTheLimit (192000), silence); } },
        { "mp3-48-kHz-stereo-at-the-limit.mp3", [] {
              return mp3 ("limit-48k.mp3", 48000, 2, atTheLimit (48000),
                          { "--cbr", "-b", juce::String (kbpsForAMegabyte (AudioFileDecoder::maxSeconds)), "-m", "j", "--resample", "48" }); } },
    };
    return cases;
}

const Maker& worstCase (const juce::String& name)
{
    for (auto& [caseName, make] : worstCases())
        if (caseName == name)
            return make;

    jassertfalse;
    return worstCases().front().second;
}

// Made on first use only, so a run filtered to other benchmarks never writes them.
juce::File made (const juce::String& name, const Maker& make)
{
    static std::map<juce::String, juce::File> files;
    auto found = files.find (name);
    return found != files.end() ? found->second : files.emplace (name, make()).first->second;
}

void loadIntoPad (benchmark::State& state, const juce::String& name, const Maker& make, double sessionRate)
{
    auto file = made (name, make);

    if (! file.existsAsFile())
        return state.SkipWithError ("the file could not be made (lame missing?)");

    if (file.getSize() > megabyte)
        return state.SkipWithError ("the file is more than a megabyte");

    PellowickAudioProcessor processor;
    processor.prepareToPlay (sessionRate, 512);

    for (auto _ : state)
        processor.loadSampleIntoPad (0, file);

    state.counters["bytes"] = (double) file.getSize();
    state.counters["pad_frames"] = processor.padLengths[0];
    state.counters["pad_seconds"] = processor.padLengths[0] / sessionRate;

    // What the pad then holds: its audio at the session's rate, and the decoded source kept
    // for rate changes (the same buffer when the rates match).
    if (auto source = AudioFileDecoder::decode (processor.formatManager, file); source.has_value() && processor.padLengths[0] > 0)
    {
        auto bytes = (double) processor.padLengths[0] * 2 * sizeof (float);
        if (source->sampleRate != sessionRate)
            bytes += (double) source->audio->getNumSamples() * 2 * sizeof (float);
        state.counters["pad_MB"] = bytes / 1.0e6;
    }
}

// libFLAC alone, decoding every frame and keeping none of it.
void BM_HostileLoadFloor_LibFlacDecode (benchmark::State& state, const juce::String& name)
{
    auto file = made (name, worstCase (name));
    auto path = file.getFullPathName().toStdString();

    for (auto _ : state)
    {
        auto* decoder = FLAC__stream_decoder_new();
        FLAC__stream_decoder_init_file (decoder, path.c_str(),
            [] (const FLAC__StreamDecoder*, const FLAC__Frame*, const FLAC__int32* const[], void*) { return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE; },
            nullptr, [] (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}, nullptr);
        FLAC__stream_decoder_process_until_end_of_stream (decoder);
        FLAC__stream_decoder_delete (decoder);
    }
}

// The resampler alone, converting that many frames of two channels.
void BM_HostileLoadFloor_Convert (benchmark::State& state, int fromRate, double sessionRate)
{
    auto audio = std::make_shared<juce::AudioBuffer<float>> (2, (int) atTheLimit (fromRate));
    audio->clear();

    for (auto _ : state)
        benchmark::DoNotOptimize (SampleRateConverter::convert (audio, fromRate, sessionRate, AudioFileDecoder::maxFrames));
}

void registerLoad (const juce::String& name, Maker make, double sessionRate)
{
    auto label = "BM_HostileLoad/" + name + "/" + juce::String ((int) sessionRate / 1000) + "k";
    benchmark::RegisterBenchmark (label.toRawUTF8(), [name, make, sessionRate] (benchmark::State& state) {
        loadIntoPad (state, name, make, sessionRate);
    })->Unit (benchmark::kMillisecond);
}

const bool registered = [] {
    // 2,796 frames whose header says 1 Hz: 134 million frames at 48 kHz if it were trusted.
    registerLoad ("one-hertz.wav", [] {
        return BenchFixtures::writeEightBitWav (folder().getChildFile ("one-hertz.wav"), 1, 1, 2796, tone); }, 48000.0);

    for (auto& [name, make] : worstCases())
        for (auto sessionRate : { 48000.0, 96000.0, 192000.0 })
            if (sessionRate != 96000.0 || name.contains ("192-kHz-stereo-at-the-limit"))
                registerLoad (name, make, sessionRate);

    const juce::String costliest = "flac-silence-176.4-kHz-stereo-at-the-limit.flac";
    benchmark::RegisterBenchmark (("BM_HostileLoadFloor/libflac-decode/" + costliest).toRawUTF8(), BM_HostileLoadFloor_LibFlacDecode, costliest)
        ->Unit (benchmark::kMillisecond);
    for (auto sessionRate : { 48000.0, 192000.0 })
        benchmark::RegisterBenchmark (("BM_HostileLoadFloor/convert/" + costliest + "/" + juce::String ((int) sessionRate / 1000) + "k").toRawUTF8(),
                                      BM_HostileLoadFloor_Convert, 176400, sessionRate)
            ->Unit (benchmark::kMillisecond);

    for (auto& input : juce::File (ZORVIK_AUDIO_REGRESSIONS_DIR).findChildFiles (juce::File::findFiles, false))
        registerLoad (input.getFileName(), [input] { return fromFuzzInput (input); }, 48000.0);

    return true;
}();
}
