// The background role analysis asked for libraries over and over from two threads, while a
// third reads its progress and answers, and torn down with work in flight. Under
// ThreadSanitizer any unsynchronised access is a report.

#include "roles/OpeningReader.h"
#include "roles/RoleAnalysis.h"

#include "support/DrumSounds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (RoleAnalysisStress, AskingReadingAndStoppingFromManyThreads)
{
    TestAudio::TempFolder temp;
    juce::StringArray files;
    for (int i = 0; i < 40; ++i)
        files.add (DrumSounds::writeWav (temp / ("Lib/" + juce::String (i) + ".wav"),
                                         i % 2 == 0 ? DrumSounds::sineSweepKick() : DrumSounds::shortHighNoiseHat())
                       .getFullPathName());
    const auto library = temp / "Lib";

    for (int round = 0; round < 6; ++round)
    {
        auto analysis = std::make_unique<RoleAnalysis> (temp / "cache", OpeningReader::registerDefaultFormats, 3);
        std::atomic<int> asking { 2 }, answers { 0 };
        auto ask = [&] (int seed)
        {
            juce::Random random (seed);
            for (int request = 0; request < 100; ++request)
            {
                juce::StringArray some;
                for (const auto& f : files)
                    if (random.nextInt (4) != 0)
                        some.add (f);
                analysis->analyse (library, random.nextBool() ? files : some);
                std::this_thread::yield();
            }
            --asking;
        };
        std::thread asker1 (ask, round * 2 + 1), asker2 (ask, round * 2 + 2);
        std::thread reader ([&]
        {
            while (asking > 0)
            {
                const auto p = analysis->progress (library);
                EXPECT_LE (p.heard, p.total);
                for (const auto& f : files)
                    answers += analysis->roleOf (library, f).has_value() ? 1 : 0;
            }
        });
        asker1.join();
        asker2.join();
        reader.join();
        analysis.reset(); // with jobs queued and running
    }
}
