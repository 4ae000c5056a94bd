#pragma once

#include "MissingSamples.h"
#include "AudioFileDecoder.h"
#include "MovedSampleFinder.h"
#include "PadHandoff.h"
#include "PassedOverFiles.h"
#include "RetiredAudioCollector.h"
#include "SharedBool.h"
#include "roles/PadRoles.h"
#include "roles/RoleAnalysis.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/** Zorvik's audio object: twelve one-shot pads dealt from a folder of samples.

    Threads. processBlock runs on the audio thread. Everything else runs on the message
    thread, except that a host may call getStateInformation, setStateInformation and
    prepareToPlay from a thread of its own (an autosave, a project loader). The audio thread
    never blocks, allocates, frees or touches a file:
    - pad audio crosses through a PadHandoff: a load builds the whole sample first, then
      posts it; the audio thread picks it up between blocks, together with its length and a
      stop, so a new sample never plays from an old position. Only the audio thread moves a
      pad's position. The audio it lets go of is freed on the message thread soon after
      (RetiredAudioCollector), never on the audio thread;
    - playPositions, padGains and hitCounters are relaxed atomics, each written whole;
    - a trigger from the window is a request the audio thread takes at its next block start,
      so the engine's own position update can never overwrite it.
    The names, paths, folder, pool and pad rate change only under padChangeLock, which the
    audio thread never takes. Every operation below takes it, so they are safe from any thread
    but the audio thread; scans, decodes and the rate conversion of a load run outside it, so
    a host saving state in the background never waits on a slow load. padLocked and
    folderLoaded are SharedBools: the window's own writes to them never race a background
    save. The window and the kit library read the strings, and tests the pad views, directly
    on the message thread without the lock: that is safe while the pads change only on that
    thread, as they do in every host that restores on it (VST3 requires that), whatever
    thread saves. The missing pads (missingSamples) are kept the same way as the names.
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

    //== pads (message thread, or any thread but the audio thread) ==============
    /** Plays a pad from its first frame at the given gain, from the next block on. */
    void triggerPad (int padIndex, float gain);

    /** Decodes a file into a pad, converted to the host's rate; changes nothing on failure.
        True when the pad took the file; otherwise `why`, when given, says why it did not. */
    bool loadSampleIntoPad (int padIndex, const juce::File& file, AudioFileDecoder::Refusal* why = nullptr);

    /** Puts the pads back as they were, without a deal (the window's Back and Forward): the
        folder, scanned again only when it is not the current one; each pad's lock, path and
        name. A pad whose file is gone or no longer decodes falls silent but keeps its path and
        name, as a state restore leaves it (a gone file marks the pad missing, for "Locate
        folder…"; a file there that cannot be loaded marks it refused, with the reason); a pad
        with no path falls silent; a pad that already plays its file is left playing. Paths are
        used as a state restore uses them.
        With findMovedFiles (a kit pick, which applies a kit exactly this way, without a deal), a
        pad whose file is gone is first looked for by MovedSampleFinder's rule in the folder, or
        in the current folder when that is where the kit's folder was located this session; a
        file found there loads and takes its new path and name. */
    void restorePads (const juce::File& folder, const std::array<juce::String, numPads>& paths,
                      const std::array<juce::String, numPads>& names, const std::array<bool, numPads>& locks,
                      bool findMovedFiles = false);

    /** Rebuilds samplePool from sampleFolder. */
    void scanSampleFolder();

    /** Makes a folder current, scans it and deals every unlocked pad. */
    void loadSampleFolder (const juce::File& folder);

    /** Deals a pad a random pool file that no other pad plays, while the pool has one. A file
        that cannot be loaded never costs the deal: it leaves the pool (until the folder is
        scanned again), is counted in passedOverFiles, and the deal draws again, until a file
        loads or the pool is empty.
        With keepRoles on, a pad holding a sample deals from that sample's own folder (not
        its subfolders) by the same rule, any file of it once all are taken; a pad with no
        sample, or whose folder has no pool file, deals from the whole pool.
        With dealByRole on (it wins over keepRoles), a pad with a role deals by RoleDeal's
        rule from what the role analysis knows now; a pad set to Any deals from the whole pool. */
    void randomizePad (int padIndex);

    /** Deals every unlocked pad, in ascending order. With dealByRole on, the toms dealt to
        the tom pads are then put in order of pitch, lowest on the lowest pad (RoleDeal). */
    void randomizeAllPads();

    /** The files the deals since the last call passed over; counting starts anew. */
    PassedOverFiles takePassedOver();

    /** The roles the deals by role since the last call found no file of, in the order met;
        counting starts anew. */
    std::vector<Role> takeMissingRoles();

    //== pad roles (PadRoleDeal.cpp) ===========================================
    /** The role each pad is dealt by while dealByRole is on; the General MIDI map
        (PadRoles::defaults) until changed. Saved in the host state only where it differs. */
    PadRoles::Choice padRole (int padIndex) const;
    PadRoles::Map padRoleMap() const;
    void setPadRole (int padIndex, PadRoles::Choice role);
    void setPadRoleMap (const PadRoles::Map& roles);

    //== moved libraries (SampleRelocation.cpp) ================================
    /** Points a moved library at its new place: makes newFolder the sample folder and scans
        it as a folder load does, without dealing a pad, then finds each missing pad's file
        there by MovedSampleFinder's rule. Pads found load at once and take their new paths; a
        pad whose file is found but cannot be loaded keeps its saved path and is marked refused,
        with the reason; the others stay missing. The musician chose this folder, so a file of
        the same name counts even without a matching folder (MovedSampleFinder's
        nameAloneIsEnough); foundByNameAlone, when given, is set to how many of the loaded pads
        were found so. A folder without a single audio file changes nothing. Returns how many
        pads were found and loaded. */
    int relocateSamples (const juce::File& newFolder, int* foundByNameAlone = nullptr);

    /** Loads a pad with the sample a kit names: the file at savedPath, or, when that is gone
        and the kit's library is the current sample folder (savedFolder is that folder, or the
        one relocateSamples last found at it), the file that MovedSampleFinder's rule finds in
        the pool. When none is found the pad falls silent and is marked missing, keeping
        savedPath and the name it gives. A found file that cannot be loaded leaves the pad silent
        too, keeping savedPath and the name, marked refused with the reason; a path that is
        not absolute changes nothing. */
    void loadSavedSample (int padIndex, const juce::String& savedPath, const juce::File& savedFolder);

    /** Counts the changes of the pads' files made by the operations above and by a state
        restore: each pad load (a deal too), each folder load, Back/Forward or kit restore,
        relocation and host restore adds to it once it is complete. A window compares it with
        the count after its own changes to see a change it did not make (a host restoring a
        preset while the window is open). Locks set directly and a change of sample rate do
        not count. Any thread. */
    unsigned padChangeCount() const noexcept { return padChanges.load (std::memory_order_acquire); }

    /** The rate pads are converted to: the host's, or 44.1 kHz until the host says. */
    double getPadSampleRate() const noexcept { return padSampleRate.load(); }

    //== read-only views of the pads' current audio (message thread) ==========
    // Each view reads what was last posted to a pad; it stays valid until that pad changes.
    class PadBufferView
    {
    public:
        explicit PadBufferView (const PadHandoff& h) : handoff (h) {}
        const juce::AudioBuffer<float>& operator[] (int padIndex) const;
        /** Watches a pad's current audio: the pointer expires once that audio is freed. */
        std::weak_ptr<const juce::AudioBuffer<float>> watch (int padIndex) const { return handoff.latest (padIndex).audio; }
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
    /** The pads' locks; copies into a plain std::array<bool, numPads> where one is wanted. */
    struct PadLocks : std::array<SharedBool, numPads>
    {
        operator std::array<bool, numPads>() const noexcept
        {
            std::array<bool, numPads> locks {};
            for (size_t i = 0; i < locks.size(); ++i)
                locks[i] = (*this)[i];
            return locks;
        }
    };

    PadLocks padLocked {};
    std::array<juce::String, numPads> sampleNames;
    std::array<juce::String, numPads> samplePaths;
    juce::File sampleFolder;
    juce::StringArray samplePool;
    SharedBool folderLoaded { false };
    /** Dealing keeps each pad's role: see randomizePad. Off by default; written to the host
        state only while on, so a state without it reads as off. */
    SharedBool keepRoles { false };
    /** Dealing gives each pad a file of its role (see randomizePad). Off by default; written
        to the host state only while on. The window keeps it and keepRoles exclusive. */
    SharedBool dealByRole { false };
    /** Each pad plays at its sample's Match Levels gain (PadSample::levelGain). Read by the
        audio thread once per block; written anywhere. Off by default; saved only while on. */
    SharedBool matchLevels { false };

    /** Pads whose saved file was not found; each keeps its saved path and name above. */
    MissingSamples missingSamples;
    juce::AudioFormatManager formatManager;

    /** Registers the readers this plug-in decodes with (formatManager's). */
    static void registerAudioFormats (juce::AudioFormatManager& formats);

    /** The roles of the library's files, heard in the background by the one analysis every
        instance in the process shares; asked for whenever a scan installs a pool. Its worker
        threads run below the audio thread and never touch the pads. */
    std::shared_ptr<RoleAnalysis> roleAnalysis;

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
                        std::array<int, numPads>& positions, const std::array<float, numPads>& gains,
                        bool levelsMatched) const noexcept;

    /** A pad sample of decoded audio at the given rate; its audio is null when it cannot be
        made (too long for the rate, out of memory, not all finite). Any thread. */
    static std::unique_ptr<PadSample> makePadSample (const DecodedAudio& decoded, double rate);
    /** Brings a sample made outside the lock to the current rate. Lock held. */
    bool matchPadRate (std::unique_ptr<PadSample>& sample);
    /** Posts a sample (nullptr: silence) to a pad and has the one it replaces freed. Lock held. */
    void publishPad (int padIndex, std::unique_ptr<PadSample> sample);
    /** Frees what the audio thread let go of; the collector's tick. Message thread. */
    void collectRetiredAudio();

    /** Files the deals passed over, until the window reports them. Lock held. */
    PassedOverFiles passedOverFiles;

    /** Each pad's role; padRoleLock guards it, as a host may save from its own thread. It is
        taken alone or inside padChangeLock, never the other way round, and never by the
        audio thread. */
    PadRoles::Map padRoles = PadRoles::defaults();
    mutable std::mutex padRoleLock;
    /** What the role analysis knew of each pool file when the deal began, position for
        position; empty until a deal by role asks. Lock held. */
    std::vector<RoleDeal::Known> poolKnown;
    /** Roles a deal by role found no file of, until the window reports them. Lock held. */
    std::vector<Role> missingRoles;
    /** The pool position dealt to a pad by its role, or -1 to deal from the whole pool. Lock held. */
    int pickByRole (int padIndex, const std::function<bool (int)>& isCandidate);
    /** Puts the toms dealt to these pads in order of pitch. */
    void orderTomsByPitch (const std::array<bool, numPads>& dealt);

    static juce::StringArray scanPool (const juce::File& folder);
    void installPool (juce::StringArray&& paths); // lock held
    void clearPool();                             // lock held
    /** The pool position dealt to a pad; the pool is not empty. Lock held. */
    int pickFor (int padIndex);

    /** Moved libraries that relocateSamples found: each old folder with its new place, so
        that kits saved before the move find their files too. Lock held. */
    std::vector<std::pair<juce::File, juce::File>> relocatedLibraries;
    static constexpr size_t maxRelocatedLibraries = 16;
    /** Notes the new place of the libraries the saved samples came from. Lock held. */
    void rememberRelocation (const std::vector<MovedSampleFinder::SavedSample>& saved, const juce::File& newFolder);
    /** True when a library saved at libraryFolder is now currentFolder. Lock held. */
    bool isCurrentPlaceOf (const juce::File& libraryFolder, const juce::File& currentFolder) const;

    std::array<std::atomic<bool>, numPads> windowTriggerPending;
    std::array<std::atomic<float>, numPads> windowTriggerGains;

    std::atomic<unsigned> padChanges { 0 };
    std::atomic<double> padSampleRate { 44100.0 }; // written under the lock, read by loads outside it
    std::mutex padChangeLock; // never taken by the audio thread
    RetiredAudioCollector retiredAudio { [this] { collectRetiredAudio(); } }; // stops before the handoff goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PellowickAudioProcessor)
};
