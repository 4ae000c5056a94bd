// processBlock on the audio thread allocates, frees, locks and opens nothing, while the
// message thread keeps loading pads, dealing, restoring state and changing the rate.

#include "AudioThreadWatch.h"
#include "support/ProcessorHarness.h"
#include "support/RenderThread.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace
{
TEST (AudioThreadSafety, ProcessBlockNeverAllocatesLocksOrOpensFiles)
{
    TestAudio::TempFolder folder;
    auto kit = TestAudio::writeSampleFolder (folder / "kit", 14, [] (int i) {
        return TestAudio::SampleFile { "s" + juce::String (i) + ".wav", 2, 500 + 4000 * (i % 3), i % 2 == 0 ? 44100.0 : 48000.0,
                                       TestAudio::ramp };
    });

    PellowickAudioProcessor processor;
    processor.loadSampleFolder (kit.folder);
    auto state = TestState::save (processor);

    // Everything the audio thread touches is made before it starts.
    std::vector<juce::MidiBuffer> midiVariants (8);
    for (int v = 0; v < 8; ++v)
        for (int n = 0; n < v; ++n)
            midiVariants[(size_t) v].addEvent (juce::MidiMessage::noteOn (1 + n, 36 + 7 * n + v, (juce::uint8) (20 + 13 * n)), (n * 61) % 256);
    juce::AudioBuffer<float> buffer (2, 256);
    long block = 0;
    auto& counts = AudioThreadWatch::counts();
    const auto allocationsBefore = counts.allocations.load(), freesBefore = counts.frees.load();
    const auto locksBefore = counts.locks.load(), fileOpensBefore = counts.fileOpens.load();

    RenderThread audio ([&] { processor.processBlock (buffer, midiVariants[(size_t) (block++ % 8)]); },
                        AudioThreadWatch::watchThisThread);

    for (int round = 0; round < 120 || audio.blocksRendered() < 2000; ++round)
    {
        switch (round % 6)
        {
            case 0: processor.loadSampleIntoPad (round % 12, juce::File (kit.paths[round % kit.paths.size()])); break;
            case 1: processor.randomizeAllPads(); break;
            case 2: TestState::restore (processor, state); break;
            case 3: processor.loadSampleFolder (kit.folder); break;
            case 4: processor.prepareToPlay (round % 12 == 4 ? 96000.0 : 44100.0, 256); break;
            default: processor.triggerPad (round % 12, 0.7f); break;
        }
    }

    audio.stop();

    EXPECT_EQ (counts.allocations.load() - allocationsBefore, 0);
    EXPECT_EQ (counts.frees.load() - freesBefore, 0);
    EXPECT_EQ (counts.locks.load() - locksBefore, 0);
    EXPECT_EQ (counts.fileOpens.load() - fileOpensBefore, 0);
    EXPECT_GE (audio.blocksRendered(), 2000);
}

// The watch must catch each kind, or the zeros above would prove nothing.
struct Misstep
{
    const char* what;
    std::function<void()> act;
    std::atomic<long> AudioThreadWatch::Counts::* counter;
};

class TheWatch : public ::testing::TestWithParam<Misstep> {};

juce::AudioBuffer<float>& spareBuffer();
juce::HeapBlock<char>& spareBlock();

TEST_P (TheWatch, SeesIt)
{
    spareBuffer();
    spareBlock();
    auto& counter = AudioThreadWatch::counts().*(GetParam().counter);
    auto before = counter.load();
    {
        AudioThreadWatch::Scope watch;
        GetParam().act();
    }
    EXPECT_GT (counter.load(), before) << GetParam().what;
}

// Made before the watch starts, so that only the step under test allocates or frees.
juce::AudioBuffer<float>& spareBuffer()
{
    static juce::AudioBuffer<float> buffer (2, 16);
    return buffer;
}

juce::HeapBlock<char>& spareBlock()
{
    static juce::HeapBlock<char> block (16);
    return block;
}

// Flags the compiler cannot see: code built with _FORTIFY_SOURCE (as the package is) then opens
// through libc's checked entry point __open_2 instead of open.
volatile int readOnly = O_RDONLY;

int openAndClose (int fd) { return fd >= 0 ? ::close (fd) : -1; }

void PrintTo (const Misstep& misstep, std::ostream* out) { *out << misstep.what; }

// Through a volatile pointer, which the compiler cannot see through: a new-expression whose
// result goes unused may be left out altogether.
void* volatile allocated = nullptr;

const Misstep missteps[] = {
    { "operator new", [] { allocated = new int (3); delete static_cast<int*> (allocated); }, &AudioThreadWatch::Counts::allocations },
    { "operator delete", [] { allocated = new int (3); delete static_cast<int*> (allocated); }, &AudioThreadWatch::Counts::frees },
    { "AudioBuffer::setSize (malloc)", [] { spareBuffer().setSize (2, 1 << 16); }, &AudioThreadWatch::Counts::allocations },
    { "HeapBlock::realloc", [] { spareBlock().realloc (1 << 20); }, &AudioThreadWatch::Counts::allocations },
    { "HeapBlock::free", [] { spareBlock().free(); }, &AudioThreadWatch::Counts::frees },
    { "a mutex", [] { std::mutex mutex; mutex.lock(); mutex.unlock(); }, &AudioThreadWatch::Counts::locks },
    { "a file open", [] { juce::File ("/proc/self/status").loadFileAsString(); }, &AudioThreadWatch::Counts::fileOpens },
    { "an open with flags known at run time (__open_2 when fortified)", [] { openAndClose (::open ("/proc/self/status", readOnly)); }, &AudioThreadWatch::Counts::fileOpens },
    { "an openat with flags known at run time (__openat_2 when fortified)", [] { openAndClose (::openat (AT_FDCWD, "/proc/self/status", readOnly)); }, &AudioThreadWatch::Counts::fileOpens },
    { "an fopen", [] { if (auto* f = std::fopen ("/proc/self/status", "r")) std::fclose (f); }, &AudioThreadWatch::Counts::fileOpens },
};

INSTANTIATE_TEST_SUITE_P (Missteps, TheWatch, ::testing::ValuesIn (missteps),
                          [] (const auto& row) { return juce::String (row.param.what).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").toStdString(); });
}
