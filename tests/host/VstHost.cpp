/*
 * Loads the built VST3 bundle through the framework's hosting and drives it as a DAW would.
 * describe() scans the bundle, and create() makes an instance from the first description and,
 * unless told not to, sets its rate and prepares it. The state functions wrap and unwrap the
 * component's bytes in the hosting's XML form, and render() feeds blocks of silence with note-ons.
 * The test program's main is here too: it points HOME and XDG_CONFIG_HOME at a scratch folder
 * before the framework starts, and deletes that folder after the tests.
 */
#include "VstHost.h"

#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace VstHost
{
juce::File bundle()
{
    return juce::File (ZORVIK_VST3_BUNDLE);
}

juce::OwnedArray<juce::PluginDescription> describe()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle().getFullPathName());
    return types;
}

std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, int blockSize, bool prepare)
{
    auto types = describe();

    if (types.isEmpty())
        return nullptr;

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

    if (instance != nullptr && prepare)
    {
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }

    return instance;
}

void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    // The framework's hosting keeps a VST3 plug-in's state as XML around the component's bytes.
    juce::XmlElement xml ("VST3PluginState");
    // The bytes go in as base64 in an IComponent child of a VST3PluginState element;
    // copyXmlToBinary adds the framework's binary header that setStateInformation reads.
    xml.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (xml, wrapped);
    instance.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

// Returns an empty block when the saved data does not parse as the framework's XML or has no
// IComponent child.
juce::MemoryBlock componentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock wrapped, state;
    instance.getStateInformation (wrapped);
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (wrapped.getData(), (int) wrapped.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            state.fromBase64Encoding (component->getAllSubText());
    return state;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, int numSamples, int blockSize,
                                 const std::vector<std::tuple<int, int, int>>& notes)
{
    // processBlock uses one buffer for both inputs and outputs, so the buffer gets at least two
    // channels and as many as either side needs; only channels 0 and 1 are copied out.
    auto channels = juce::jmax (2, instance.getTotalNumOutputChannels(), instance.getTotalNumInputChannels());
    juce::AudioBuffer<float> output (2, numSamples);
    output.clear();

    // The last block is short when numSamples is not a multiple of the block size: 4096 in blocks
    // of 77 gives 53 full blocks and one block of 15.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        auto length = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (channels, length);
        block.clear();
        juce::MidiBuffer midi;

        // Each note goes into the one block whose range holds its time, at offset time - start, so
        // it is never sent twice. Times outside 0 to numSamples are never sent.
        for (auto [time, note, velocity] : notes)
            if (time >= start && time < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), time - start);

        instance.processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, length);
    }

    return output;
}
}

// The hosting side needs the framework's message loop, as in a DAW's main thread. The plug-in's
// window creates its kits folder: point it at a scratch folder, never at the user's own.
int main (int argc, char** argv)
{
    auto scratch = TestAudio::makeUniqueFolder ("zorvik-host-home");
    // Both are set before the framework starts and before any test runs, so every later lookup of
    // the home or config folder finds the scratch folder; the 1 overwrites any value already
    // there.
    setenv ("XDG_CONFIG_HOME", scratch.getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", scratch.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    auto result = RUN_ALL_TESTS();
    // The result is kept so the scratch folder is deleted whether or not tests fail.
    scratch.deleteRecursively();
    return result;
}
