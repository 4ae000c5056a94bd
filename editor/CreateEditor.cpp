// The processor's window, defined here so that processor/ never depends on editor/.

#include "editor/PluginEditor.h"

juce::AudioProcessorEditor* PellowickAudioProcessor::createEditor()
{
    return new PluginEditor (*this);
}
