// Dealing by role, measured on a generated library whose roles are known but whose names say
// nothing ("Pack 3/s0417.wav"), so every role comes from the sound analysis:
// - BM_DealByRoleShare: over 1,000 deals, the share of pads whose dealt sample truly has the
//   pad's role ("pads_with_role"), beside the analysis's accuracy on the same files
//   ("classifier_accuracy"): the deal itself should lose nothing;
// - BM_RandomizeRoles: one Randomize with Deal by Role off (0) or on (1);
// - BM_LevelSpread: the loudness spread of a dealt kit (max - min of the pads' loudest 100 ms
//   as played, in LU), Match Levels off (0) or on (1).

#include "processor/LevelMatch.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace
{
    constexpr double rate = 44100.0;

    // The roles the library holds, and the pads' roles for it: the General MIDI map with the
    // rim and clap pads (a library of six roles has neither) set to crash and open hat.
    const Role libraryRoles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::tom, Role::crash };
    const PadRoles::Map benchPadRoles { Role::kick, Role::crash, Role::snare, Role::openHat, Role::snare, Role::tom,
                                        Role::closedHat, Role::tom, Role::closedHat, Role::tom, Role::openHat, Role::tom };

    /** One drum sound of a role, varied by the random source (pitch, decay, level). */
    std::vector<float> synthesise (Role role, juce::Random& random)
    {
        const auto seconds = role == Role::crash || role == Role::openHat ? 1.5 : 0.6;
        std::vector<float> out ((size_t) (seconds * rate) + 441, 0.0f);
        const auto level = std::pow (10.0f, -random.nextFloat() * 24.0f / 20.0f); // 0 to -24 dB
        const auto vary = 0.85f + 0.3f * random.nextFloat();
        float low = 0.0f, phase = 0.0f, previousNoise = 0.0f;

        for (size_t i = 441; i < out.size(); ++i) // 10 ms of silence first
        {
            const auto t = (float) (i - 441) / (float) rate;
            const auto noise = random.nextFloat() * 2.0f - 1.0f;
            const auto high = noise - previousNoise; // a rough high-pass
            previousNoise = noise;
            low += 0.05f * (noise - low);
            float v = 0.0f;
            switch (role)
            {
                case Role::kick:
                    phase += juce::MathConstants<float>::twoPi * (50.0f * vary + 100.0f * std::exp (-t * 30.0f)) / (float) rate;
                    v = std::sin (phase) * std::exp (-t * 8.0f / vary);
                    break;
                case Role::snare:
                    phase += juce::MathConstants<float>::twoPi * 190.0f * vary / (float) rate;
                    v = 0.5f * std::sin (phase) * std::exp (-t * 25.0f) + 0.6f * noise * std::exp (-t * 14.0f / vary);
                    break;
                case Role::closedHat: v = 0.8f * high * std::exp (-t * 60.0f / vary); break;
                case Role::openHat:   v = 0.6f * high * std::exp (-t * 4.0f / vary); break;
                case Role::crash:     v = 0.5f * (high + 0.5f * noise) * std::exp (-t * 1.5f / vary); break;
                case Role::tom:
                    phase += juce::MathConstants<float>::twoPi * (90.0f * vary * vary) * (1.0f + 0.2f * std::exp (-t * 20.0f)) / (float) rate;
                    v = std::sin (phase) * std::exp (-t * 7.0f);
                    break;
                case Role::rim: case Role::clap: case Role::ride: case Role::percussion: case Role::unknown: break;
            }
            out[i] = level * v;
        }
        return out;
    }

    struct Library
    {
        juce::File folder;
        std::map<juce::String, Role> roles; // every file's true role
    };

    /** 40 files of each role under neutral names in eight folders, made once per run. */
    const Library& library()
    {
        static const Library made = []
        {
            Library lib;
            lib.folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvik-bench-roles", "");
            juce::Random random (2026);
            juce::WavAudioFormat wav;
            int n = 0;
            for (int k = 0; k < 40; ++k)
                for (auto role : libraryRoles)
                {
                    const auto file = lib.folder.getChildFile ("Pack " + juce::String (n % 8))
                                          .getChildFile ("s" + juce::String (n).paddedLeft ('0', 4) + ".wav");
                    file.getParentDirectory().createDirectory();
                    const auto sound = synthesise (role, random);
                    const float* channels[] = { sound.data() };
                    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 1, 24, {}, 0));
                    writer->writeFromFloatArrays (channels, 1, (int) sound.size());
                    lib.roles[file.getFullPathName()] = role;
                    ++n;
                }
            return lib;
        }();
        return made;
    }

    /** A processor on the library, its analysis (of its own, cache in the library's folder)
        finished, the bench's pad roles set. */
    std::unique_ptr<PellowickAudioProcessor> readyProcessor()
    {
        auto processor = std::make_unique<PellowickAudioProcessor>();
        processor->roleAnalysis = std::make_shared<RoleAnalysis> (library().folder.getChildFile (".cache"),
                                                                  PellowickAudioProcessor::registerAudioFormats, 1);
        processor->loadSampleFolder (library().folder);
        while (! processor->roleAnalysis->progress (library().folder).finished())
            juce::Thread::sleep (20);
        processor->setPadRoleMap (benchPadRoles);
        return processor;
    }
}

void BM_DealByRoleShare (benchmark::State& state)
{
    auto processor = readyProcessor();
    processor->dealByRole = true;

    const auto known = processor->roleAnalysis->knownNow (library().folder, processor->samplePool);
    int right = 0;
    for (int i = 0; i < processor->samplePool.size(); ++i)
        right += known[(size_t) i].role == library().roles.at (processor->samplePool[i]) ? 1 : 0;

    double share = 0.0;
    for (auto _ : state)
    {
        int withRole = 0, dealt = 0;
        for (int deal = 0; deal < 1000; ++deal)
        {
            processor->randomizeAllPads();
            for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad, ++dealt)
                withRole += library().roles.at (processor->samplePaths[(size_t) pad]) == *benchPadRoles[(size_t) pad] ? 1 : 0;
        }
        share = (double) withRole / dealt;
    }
    state.counters["pads_with_role"] = share;
    state.counters["classifier_accuracy"] = (double) right / processor->samplePool.size();
}

void BM_RandomizeRoles (benchmark::State& state)
{
    auto processor = readyProcessor();
    processor->dealByRole = state.range (0) != 0;
    for (auto _ : state)
        processor->randomizeAllPads();
}

void BM_LevelSpread (benchmark::State& state)
{
    auto processor = readyProcessor();
    processor->dealByRole = true;
    const bool matched = state.range (0) != 0;
    double spread = 0.0;
    int kits = 0;

    for (auto _ : state)
    {
        processor->randomizeAllPads();
        double lowest = 1000.0, highest = -1000.0;
        for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
        {
            juce::AudioBuffer<float> played (processor->padBuffers[pad]);
            if (matched)
                played.applyGain (LevelMatch::gainOf (played, processor->getPadSampleRate()));
            if (const auto loudness = LevelMatch::loudestWindow (played, processor->getPadSampleRate()))
            {
                lowest = std::min (lowest, *loudness);
                highest = std::max (highest, *loudness);
            }
        }
        spread += highest - lowest;
        ++kits;
    }
    state.counters["spread_LU"] = spread / std::max (1, kits);
}

BENCHMARK (BM_DealByRoleShare)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RandomizeRoles)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LevelSpread)->Arg (0)->Arg (1)->Iterations (50)->Unit (benchmark::kMillisecond);
