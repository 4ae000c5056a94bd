// What a host sees of the built plug-in: identity, kind, buses and a silent fresh output.

#include "VstHost.h"

#include <gtest/gtest.h>

namespace
{
TEST (PluginIdentity, TheBundleDescribesTheZorvikInstrument)
{
    auto types = VstHost::describe();
    ASSERT_EQ (types.size(), 1) << VstHost::bundle().getFullPathName();
    auto& d = *types[0];

    EXPECT_EQ (d.name, "Zorvik");
    EXPECT_EQ (d.manufacturerName, "Audio Corvane");
    EXPECT_EQ (d.version, "1.0.2");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_EQ (d.category, "Instrument");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 0) << "an instrument's input bus is off by default";
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (PluginIdentity, AnInstanceTakesMidiHasAnActiveStereoOutputAndIsSilent)
{
    auto instance = VstHost::create();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Zorvik");
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    // Every parameter must be a meta parameter or have "bypass" in the first 64 characters of its
    // name; any other parameter fails the test.
    for (auto* parameter : instance->getParameters())
        EXPECT_TRUE (parameter->isMetaParameter() || parameter->getName (64).containsIgnoreCase ("bypass"))
            << "only the wrapper's own bypass switch: " << parameter->getName (64);

    ASSERT_EQ (instance->getBusCount (false), 1);
    auto* output = instance->getBus (false, 0);
    EXPECT_TRUE (output->isEnabled()) << "the main output is active without any routing by the user";
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (instance->hasEditor());

    // With no kit loaded, notes must still give exact silence: a magnitude of zero over all
    // channels and all 4096 samples.
    auto out = VstHost::render (*instance, 4096, 512, { { 100, 60, 127 }, { 700, 65, 90 } });
    EXPECT_EQ (out.getMagnitude (0, 4096), 0.0f) << "both channels, every sample";
}

TEST (PluginIdentity, TheLayoutRuleTakesStereoOrMonoOutputOnly)
{
    // prepare is false, so no rate is set and prepareToPlay is not called before the layouts are
    // queried.
    auto instance = VstHost::create (44100.0, 512, false);
    ASSERT_NE (instance, nullptr);

    auto layoutWith = [] (const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        // The input bus is present but disabled, as for an instrument with no audio in; only the
        // output set changes between the checks.
        layout.inputBuses.add (juce::AudioChannelSet::disabled());
        layout.outputBuses.add (out);
        return layout;
    };

    EXPECT_TRUE (instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::stereo())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::mono())));
    // A 5.1 output must be refused, so only stereo and mono pass.
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::create5point1())));
}
}
