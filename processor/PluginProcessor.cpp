#include "PluginProcessor.h"

#include "LibFlacAudioFormat.h"
#include "Mp3AudioFormat.h"

PellowickAudioProcessor::PellowickAudioProcessor()
    // An instrument's output must be active from the start: an inactive default leaves it
    // silent in hosts until the user finds a routing switch.
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < numPads; ++i)
    {
        playPositions[(size_t) i].store (-1);
        padGains[(size_t) i].store (1.0f);
        hitCounters[(size_t) i].store (0);
        windowTriggerPending[(size_t) i].store (false);
        windowTriggerGains[(size_t) i].store (1.0f);
    }

    registerAudioFormats (formatManager);
    roleAnalysis = RoleAnalysis::shared (registerAudioFormats);
}

void PellowickAudioProcessor::registerAudioFormats (juce::AudioFormatManager& formats)
{
    // The framework's basic formats, but MP3 through libmpg123 (the framework's own MP3 reader
    // indexes past its arrays on some damaged frames) and FLAC through a reader that finds
    // where a stream really ends (the framework's pads a cut stream with silence).
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new LibFlacAudioFormat(), false);
    formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
    formats.registerFormat (new Mp3AudioFormat(), false);
}

PellowickAudioProcessor::~PellowickAudioProcessor() = default;

bool PellowickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::stereo() || output == juce::AudioChannelSet::mono();
}

const juce::AudioBuffer<float>& PellowickAudioProcessor::PadBufferView::operator[] (int padIndex) const
{
    static const juce::AudioBuffer<float> empty;
    auto& audio = handoff.latest (padIndex).audio;
    return audio != nullptr ? *audio : empty;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PellowickAudioProcessor();
}
