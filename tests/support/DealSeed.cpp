/*
 * A gtest listener, appended at static initialisation, picks a seed before each test and seeds the
 * dealing generator with it. When a test fails, the listener prints that seed along with how to
 * deal the same pads again. current() returns the seed last chosen.
 */
#include "DealSeed.h"

#include "processor/DealRandom.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace
{
    juce::int64 seed = 0;

    juce::int64 chooseSeed()
    {
        auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZORVIK_TEST_SEED", {});

        // When the variable is set, every test in the run gets the same seed.
        if (fromEnvironment.isNotEmpty())
            return fromEnvironment.getLargeIntValue();

        std::random_device device;
        // Two draws are joined into 64 bits and the sign bit is cleared, so the seed is never
        // negative and prints as a plain number.
        return (juce::int64) (((juce::uint64) device() << 32) | device()) & 0x7fffffffffffffff;
    }

    class SeedEachTest : public ::testing::EmptyTestEventListener
    {
        void OnTestStart (const ::testing::TestInfo&) override
        {
            seed = chooseSeed();
            dealRandom().setSeed (seed);
        }

        void OnTestEnd (const ::testing::TestInfo& test) override
        {
            if (test.result()->Failed())
                std::cout << "[  SEED    ] " << test.test_suite_name() << "." << test.name() << " dealt from seed " << seed
                          << ": ZORVIK_TEST_SEED=" << seed << " deals the same again" << std::endl;
        }
    };

    // gtest's listener list owns the appended listener.
    [[maybe_unused]] const bool installed = []
    {
        ::testing::UnitTest::GetInstance()->listeners().Append (new SeedEachTest);
        return true;
    }();
}

juce::int64 DealSeed::current()
{
    return seed;
}
