// The built Zorvik.lv2 as an LV2 host sees it: the same instrument as the VST3, with MIDI in,
// one stereo output, the same sound and the same state bytes, so a kit moves between formats.

#include "HostKit.h"
#include "Lv2Host.h"
#include "VstHost.h"

#include <gtest/gtest.h>

namespace
{
// Note-ons as (sample time, note, velocity). Times such as 555 and 1000 fall inside blocks for
// most block sizes: with 256, 555 lands in the third block at offset 43. Two hits share time 1500,
// so two events in one block are covered too.
const std::vector<std::tuple<int, int, int>> someHits { { 0, 60, 127 }, { 300, 61, 100 }, { 555, 62, 64 },
                                                        { 1000, 71, 127 }, { 1500, 66, 127 }, { 1500, 67, 30 } };

// Compares exact float values, sample by sample, on the first two channels; the ASSERT leaves this
// helper at the first difference, so a mismatch reports one sample rather than thousands.
void expectSameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, const char* what)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < a.getNumSamples(); ++j)
            ASSERT_EQ (a.getSample (c, j), b.getSample (c, j)) << what << ", channel " << c << " sample " << j;
}

TEST (Lv2Plugin, TheBundleDescribesTheZorvikInstrument)
{
    auto types = Lv2Host::describe();
    // The bundle path in the message shows which build was searched when nothing is found.
    ASSERT_EQ (types.size(), 1) << Lv2Host::bundle().getFullPathName();
    auto& d = *types[0];

    EXPECT_EQ (d.fileOrIdentifier, Lv2Host::uri());
    EXPECT_EQ (d.name, "Zorvik");
    EXPECT_EQ (d.manufacturerName, "Audio Corvane");
    EXPECT_EQ (d.pluginFormatName, "LV2");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.category, "Instrument Plugin");
    EXPECT_EQ (d.numInputChannels, 0) << "MIDI in, no audio in";
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (Lv2Plugin, AnInstanceTakesMidiAndPlaysItThroughOneStereoOutputAsTheVst3Does)
{
    HostKit kit;
    auto lv2 = Lv2Host::create (48000.0, 256);
    auto vst3 = VstHost::create (48000.0, 256);
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);

    EXPECT_TRUE (lv2->acceptsMidi());
    EXPECT_FALSE (lv2->producesMidi());
    EXPECT_EQ (lv2->getTotalNumInputChannels(), 0);
    ASSERT_EQ (lv2->getBusCount (false), 1);
    EXPECT_TRUE (lv2->getBus (false, 0)->isEnabled());
    EXPECT_EQ (lv2->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // Rendered before any state is set: with no kit, both channels must be exactly zero over all
    // 2048 samples.
    EXPECT_EQ (VstHost::render (*lv2, 2048, 256, someHits).getMagnitude (0, 2048), 0.0f) << "silent before a kit";

    // The same bytes go to both formats, to LV2 through its state property and to VST3 through the
    // wrapped component state.
    const auto state = kit.everyPadState();
    Lv2Host::setPluginState (*lv2, state);
    VstHost::setComponentState (*vst3, state);

    // Odd block sizes put hits and block ends anywhere.
    for (auto blockSize : { 256, 77, 1 })
    {
        // A block size of 1 gives one processBlock call per sample, with every hit at offset 0 of
        // its own block.
        auto fromLv2 = VstHost::render (*lv2, 4096, blockSize, someHits);
        auto fromVst3 = VstHost::render (*vst3, 4096, blockSize, someHits);
        // A loudness floor on each channel, so the equality check below cannot pass on two silent
        // outputs.
        EXPECT_GT (fromLv2.getMagnitude (0, 0, 4096), 0.1f);
        EXPECT_GT (fromLv2.getMagnitude (1, 0, 4096), 0.1f);
        expectSameAudio (fromLv2, fromVst3, "LV2 against VST3");
    }
}

TEST (Lv2Plugin, TheStateCarriesTheVst3StateBytesAndRestoresTheSameKitInBothFormats)
{
    HostKit kit;
    auto lv2 = Lv2Host::create();
    auto vst3 = VstHost::create();
    ASSERT_TRUE (lv2 != nullptr && vst3 != nullptr);

    const auto state = kit.everyPadState();
    Lv2Host::setPluginState (*lv2, state);
    VstHost::setComponentState (*vst3, state);

    const auto lv2Bytes = Lv2Host::pluginState (*lv2);
    const auto vst3Bytes = VstHost::componentState (*vst3);
    ASSERT_GT (lv2Bytes.getSize(), 0u);
    // The VST3 block may be longer but never shorter, because the LV2 bytes must form its start.
    ASSERT_GE (vst3Bytes.getSize(), lv2Bytes.getSize());
    EXPECT_EQ (juce::MemoryBlock (vst3Bytes.getData(), lv2Bytes.getSize()), lv2Bytes)
        << "the VST3 state is the same bytes, followed only by the VST3 wrapper's own trailer";

    // An LV2 session's state restores a VST3 instance, and the other way round.
    auto vst3FromLv2 = VstHost::create();
    auto lv2FromVst3 = Lv2Host::create();
    VstHost::setComponentState (*vst3FromLv2, lv2Bytes);
    // Only the LV2-length prefix of the VST3 block is handed over: the plug-in's own bytes without
    // the VST3 trailer.
    Lv2Host::setPluginState (*lv2FromVst3, juce::MemoryBlock (vst3Bytes.getData(), lv2Bytes.getSize()));

    // And the host's own saved form of the LV2 state restores another LV2 instance.
    juce::MemoryBlock hostState;
    // The host's whole saved form is used here, not just the plug-in's property, so the full round
    // trip through setStateInformation is tested.
    lv2->getStateInformation (hostState);
    auto lv2Again = Lv2Host::create();
    lv2Again->setStateInformation (hostState.getData(), (int) hostState.getSize());

    const auto expected = VstHost::render (*vst3, 4096, 256, someHits);
    EXPECT_GT (expected.getMagnitude (0, 4096), 0.1f);
    expectSameAudio (VstHost::render (*lv2, 4096, 256, someHits), expected, "LV2");
    expectSameAudio (VstHost::render (*vst3FromLv2, 4096, 256, someHits), expected, "VST3 from the LV2 state");
    expectSameAudio (VstHost::render (*lv2FromVst3, 4096, 256, someHits), expected, "LV2 from the VST3 state");
    expectSameAudio (VstHost::render (*lv2Again, 4096, 256, someHits), expected, "LV2 from the host's saved session");
    // Saving again after that restore must give byte-identical plug-in state.
    EXPECT_EQ (Lv2Host::pluginState (*lv2Again), lv2Bytes);
}

TEST (Lv2Plugin, TheWindowOpensThroughTheLv2Ui)
{
    auto lv2 = Lv2Host::create();
    auto vst3 = VstHost::create();
    ASSERT_TRUE (lv2 != nullptr && vst3 != nullptr);
    ASSERT_TRUE (lv2->hasEditor());

    // The editors are declared after the instances, so they are destroyed first, before the
    // processors they belong to.
    std::unique_ptr<juce::AudioProcessorEditor> lv2Window (lv2->createEditorIfNeeded());
    std::unique_ptr<juce::AudioProcessorEditor> vst3Window (vst3->createEditorIfNeeded());
    ASSERT_NE (lv2Window, nullptr);
    ASSERT_NE (vst3Window, nullptr);
    EXPECT_EQ (lv2Window->getBounds().getWidth(), vst3Window->getBounds().getWidth());
    EXPECT_EQ (lv2Window->getBounds().getHeight(), vst3Window->getBounds().getHeight());
    // Equal sizes alone would also pass if both were zero; this rules that out.
    EXPECT_GT (lv2Window->getWidth(), 0);
}
}
