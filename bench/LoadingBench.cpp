// Loading cost: decoding a file, converting it to the host's rate (the chosen resampler and
// the alternative that was measured against it, with the quality each reaches), and a whole
// folder load of twelve typical one-shots with conversion.

#include "BenchFixtures.h"
#include "processor/AudioFileDecoder.h"
#include "processor/PluginProcessor.h"
#include "processor/SampleRateConverter.h"

#include <benchmark/benchmark.h>
#include <samplerate.h>
#include <soxr.h>

namespace
{
juce::File twoSeconds()
{
    // The static local writes the fixture once, on the first call in the process, and every later
    // caller reuses that file.
    static auto file = BenchFixtures::writeWav (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                    .getChildFile ("zorvik-bench/two-seconds.wav"), 2.0, 44100.0);
    return file;
}

void BM_DecodeTwoSecondStereo (benchmark::State& state)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto file = twoSeconds();
    // Each iteration decodes the whole file again. DoNotOptimize keeps the result from being
    // discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize (AudioFileDecoder::decode (formats, file));
}

void BM_ConvertTwoSecondStereo44To48 (benchmark::State& state)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Decoding runs once, outside the timed loop, so only the conversion of the same decoded audio
    // is timed.
    auto decoded = AudioFileDecoder::decode (formats, twoSeconds());
    for (auto _ : state)
        benchmark::DoNotOptimize (SampleRateConverter::convert (decoded->audio, 44100.0, 48000.0, 1 << 27));
}

// Quality: a 1 kHz sine converted 44.1 to 48 kHz against the ideal sine, best alignment.
constexpr double inRate = 44100.0, outRate = 48000.0, toneHz = 1000.0;

std::vector<float> sine (double rate, int frames)
{
    std::vector<float> s ((size_t) frames);
    for (int i = 0; i < frames; ++i)
        s[(size_t) i] = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * toneHz * i / rate));
    return s;
}

// Returns the best SNR over lags of -40 to +40 against an ideal 48 kHz sine, so the converter's
// delay is not counted as noise. Only the middle 80% is compared. For 96000 frames, i runs from
// 9600 to 86399 and the ideal holds 96100 samples, so i + lag stays in range. A result below 0 dB
// is reported as 0, the starting best.
double snrDb (const std::vector<float>& converted)
{
    auto ideal = sine (outRate, (int) converted.size() + 100);
    double best = 0.0;

    for (int lag = -40; lag <= 40; ++lag)
    {
        double signal = 0.0, noise = 0.0;
        for (size_t i = converted.size() / 10; i < converted.size() * 9 / 10; ++i)
        {
            auto reference = (double) ideal[(size_t) ((int) i + lag + 50) - 50];
            signal += reference * reference;
            noise += (converted[i] - reference) * (converted[i] - reference);
        }
        // The 1e-30 floor keeps an exact match from dividing by zero.
        best = std::max (best, 10.0 * std::log10 (signal / std::max (noise, 1e-30)));
    }
    return best;
}

void BM_SoxrMono (benchmark::State& state)
{
    // 88200 input frames are two seconds at 44.1 kHz, and 96000 output frames are two seconds at
    // 48 kHz.
    auto input = sine (inRate, 88200);
    std::vector<float> output (96000);
    auto io = soxr_io_spec (SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    // The benchmark's argument, SOXR_HQ or SOXR_VHQ, picks the quality recipe. The runtime spec
    // asks for one thread.
    auto quality = soxr_quality_spec ((unsigned long) state.range (0), 0);
    auto runtime = soxr_runtime_spec (1);

    for (auto _ : state)
        soxr_oneshot (inRate, outRate, 1, input.data(), input.size(), nullptr, output.data(), output.size(), nullptr, &io, &quality, &runtime);

    // The SNR is taken from the last iteration's output, after the timed loop ends.
    state.counters["snr_db"] = snrDb (output);
}

void BM_LibsamplerateMono (benchmark::State& state)
{
    auto input = sine (inRate, 88200);
    std::vector<float> output (96000);
    SRC_DATA data {};
    data.data_in = input.data();
    data.input_frames = (long) input.size();
    data.data_out = output.data();
    data.output_frames = (long) output.size();
    // The ratio is output rate over input rate: 48000 / 44100 is about 1.088.
    data.src_ratio = outRate / inRate;

    for (auto _ : state)
        src_simple (&data, (int) state.range (0), 1);

    state.counters["snr_db"] = snrDb (output);
}

void BM_FolderLoadTwelveOneShotsAt48k (benchmark::State& state)
{
    auto folder = BenchFixtures::oneShots();
    PellowickAudioProcessor processor;
    // Preparing at 48 kHz before loading sets the host rate that the loaded files are converted
    // to.
    processor.prepareToPlay (48000.0, 512);
    for (auto _ : state)
        processor.loadSampleFolder (folder);
}
}

BENCHMARK (BM_DecodeTwoSecondStereo)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ConvertTwoSecondStereo44To48)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SoxrMono)->Arg (SOXR_HQ)->Arg (SOXR_VHQ)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LibsamplerateMono)->Arg (SRC_SINC_MEDIUM_QUALITY)->Arg (SRC_SINC_BEST_QUALITY)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FolderLoadTwelveOneShotsAt48k)->Unit (benchmark::kMillisecond);
