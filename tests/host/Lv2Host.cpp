#include "Lv2Host.h"

namespace
{
    // The plug-in keeps its state as one property of this key: its bytes as base64 text.
    juce::String stateKey() { return Lv2Host::uri() + ":StateString"; }

    void linkIntoUserFolder()
    {
        auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".lv2");
        auto link = folder.getChildFile ("Zorvik.lv2");
        if (link.isSymbolicLink() && link.getLinkedTarget() == Lv2Host::bundle())
            return;
        folder.createDirectory();
        Lv2Host::bundle().createSymbolicLink (link, true);
    }
}

namespace Lv2Host
{
juce::File bundle()
{
    return juce::File (ZORVIK_LV2_BUNDLE);
}

juce::String uri()
{
    return ZORVIK_LV2_URI;
}

juce::OwnedArray<juce::PluginDescription> describe()
{
    linkIntoUserFolder();
    juce::LV2PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, uri());
    return types;
}

std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, int blockSize)
{
    auto types = describe();
    if (types.isEmpty())
        return nullptr;

    juce::LV2PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    if (instance != nullptr)
    {
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }
    return instance;
}

void setPluginState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    // The host's own saved form of the instance's state, with the plug-in's bytes in place of
    // the ones it holds now.
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    auto text = saved.toString();
    const auto key = "<" + stateKey() + ">";
    const auto valueStart = text.indexOf (text.indexOf (key), "\"") + 1;
    const auto valueEnd = text.indexOf (valueStart, "\"");
    jassert (text.contains (key) && valueStart > 0 && valueEnd > valueStart);
    text = text.replaceSection (valueStart, valueEnd - valueStart, state.toBase64Encoding());
    instance.setStateInformation (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
}

juce::MemoryBlock pluginState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    const auto text = saved.toString();

    // <key> "text" in the Turtle the hosting writes; the framework's base64 holds no quote.
    const auto afterKey = text.fromFirstOccurrenceOf ("<" + stateKey() + ">", false, false);
    const auto value = afterKey.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    juce::MemoryBlock bytes;
    if (afterKey.isNotEmpty())
        bytes.fromBase64Encoding (value);
    return bytes;
}
}
