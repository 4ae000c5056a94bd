#pragma once

#include "PadHandoff.h"
#include "PoolIndex.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

/** Zorvik's audio object: twelve one-shot pads dealt from a folder of samples.

    Threads. processBlock runs on the audio thread; every other operation runs on the
    message thread (the host's state calls and prepareToPlay included). The audio thread
    never blocks, allocates, frees or touches a file:
    - pad audio crosses through a PadHandoff: a load builds the whole sample first, then
      posts it; the audio thread picks it up between blocks, together with its length and a
      stop, so a new sample never plays from an old position;
    - playPositions, padGains and hitCounters are relaxed atomics, each written whole;
    - a trigger from the window is a request the audio thread takes at its next block start,
      so the engine's own position update can never overwrite it.
    Message-side pad changes are serialised by a mutex that the audio thread never takes,
    so a host that calls prepareToPlay or the state calls from another thread stays safe.
*/
class PellowickAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numPads = 12;

    PellowickAudioProcessor();
    ~PellowickAudioProcessor() override;

    //== host-facing ===========================================================
    const juce::String getName() const override { return "Pellowick"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //== pads (message thread) =================================================
    /** Plays a pad from its first frame at the given gain, from the next block on. */
    void triggerPad (int padIndex, float gain);

    /** Decodes a file into a pad, converted to the host's rate; changes nothing on failure. */
    void loadSampleIntoPad (int padIndex, const juce::File& file);

    /** Takes a pad's audio away, so it falls silent. Its name and path stay as they are:
        whoever silences a pad says what it names. */
    void silencePad (int padIndex);

    /** Rebuilds samplePool from sampleFolder. */
    void scanSampleFolder();

    /** Makes a folder current, scans it and deals every unlocked pad. */
    void loadSampleFolder (const juce::File& folder);

    /** Deals a pad a random pool file that no other pad plays, while the pool has one.
        With keepRoles on, a pad holding a sample deals from that sample's own folder (not
        its subfolders) by the same rule, any file of it once all are taken; a pad with no
        sample, or whose folder has no pool file, deals from the whole pool. */
    void randomizePad (int padIndex);

    /** Deals every unlocked pad, in ascending order. */
    void randomizeAllPads();

    /** The rate pads are converted to: the host's, or 44.1 kHz until the host says. */
    double getPadSampleRate() const noexcept { return padSampleRate; }

    //== read-only views of the pads' current audio (message thread) ==========
    class PadBufferView
    {
    public:
        explicit PadBufferView (const PadHandoff& h) : handoff (h) {}
        const juce::AudioBuffer<float>& operator[] (int padIndex) const;
    private:
        const PadHandoff& handoff;
    };

    class PadLengthView
    {
    public:
        explicit PadLengthView (const PadHandoff& h) : handoff (h) {}
        int operator[] (int padIndex) const { return handoff.latest (padIndex).length; }
    private:
        const PadHandoff& handoff;
    };

    //== state shared with the editor and the kit library ======================
    std::array<bool, numPads> padLocked {};
    std::array<juce::String, numPads> sampleNames;
    std::array<juce::String, numPads> samplePaths;
    juce::File sampleFolder;
    juce::StringArray samplePool;
    bool folderLoaded = false;
    /** Dealing keeps each pad's role: see randomizePad. Off by default; written to the host
        state only while on, so a state without it reads as off. */
    bool keepRoles = false;
    juce::AudioFormatManager formatManager;

    /** Base of what the kit library keeps for this instance beyond the host state (the earlier
        kits that the window steps back through). Owned here so that it lives exactly as long
        as the instance and outlives every window; never saved, never looked into here. */
    struct KitLibraryState
    {
        virtual ~KitLibraryState() = default;
    };
    std::unique_ptr<KitLibraryState> kitLibraryState;

private:
    PadHandoff handoff;

public:
    /** The audio each pad holds (two channels once loaded), at the host's rate. */
    const PadBufferView padBuffers { handoff };
    /** Frames of audio in each pad, at the host's rate. */
    const PadLengthView padLengths { handoff };

    //== crossing both threads =================================================
    std::array<std::atomic<int>, numPads> playPositions;
    std::array<std::atomic<float>, numPads> padGains;
    std::array<std::atomic<int>, numPads> hitCounters;

private:

    void renderSegment (float* left, float* right, float* mono, int from, int to,
                        std::array<int, numPads>& positions, const std::array<float, numPads>& gains) const noexcept;
    std::unique_ptr<PadSample> makePadSample (const DecodedAudio& decoded) const;
    /** Converts and posts decoded audio to a pad (nullptr: silence). False when it cannot. */
    bool installPad (int padIndex, const DecodedAudio* decoded);
    void clearPool();
    const PoolIndex& currentPoolIndex();

    std::array<std::atomic<bool>, numPads> windowTriggerPending;
    std::array<std::atomic<float>, numPads> windowTriggerGains;

    double padSampleRate = 44100.0;
    std::mutex padChangeLock; // message-side only: never taken by the audio thread
    PoolIndex poolIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PellowickAudioProcessor)
};
