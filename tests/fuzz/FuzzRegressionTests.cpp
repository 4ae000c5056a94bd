// Every input kept in fuzz/regressions/ (each found a fault in the decoder, the state reader or
// the kit reader, or was crafted to) goes through its fuzz target's check in this build too:
// one row each, named after the target and the file.

#include "FuzzChecks.h"
#include "FuzzInputs.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
struct Regression
{
    juce::String target;
    juce::File file;
};

void PrintTo (const Regression& r, std::ostream* out) { *out << r.file.getFullPathName(); }

juce::File regressionsFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("ZORVIK_FUZZ_REGRESSIONS", ZORVIK_FUZZ_REGRESSIONS_DEFAULT));
}

std::vector<Regression> keptInputs()
{
    std::vector<Regression> inputs;

    for (auto* target : { "state", "kit", "audio" })
    {
        auto files = regressionsFolder().getChildFile (target).findChildFiles (juce::File::findFiles, false);
        files.sort();

        for (auto& file : files)
            inputs.push_back ({ target, file });
    }

    return inputs;
}

class FuzzRegression : public ::testing::TestWithParam<Regression>
{
protected:
    static void SetUpTestSuite()
    {
        // A failed check fails the row instead of ending the process.
        FuzzChecks::setFailureHandler ([] (const char* what) { throw std::runtime_error (what); });
        FuzzInputs::prepareState();
        FuzzInputs::prepareKit();
        FuzzInputs::prepareAudioFile();
    }
};

TEST_P (FuzzRegression, PassesItsTargetsChecks)
{
    auto& [target, file] = GetParam();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    auto* data = static_cast<const uint8_t*> (bytes.getData());

    try
    {
        if (target == "state")
            FuzzInputs::checkState (data, bytes.getSize());
        else if (target == "kit")
            FuzzInputs::checkKit (data, bytes.getSize());
        else
            FuzzInputs::checkAudioFile (data, bytes.getSize());
    }
    catch (const std::runtime_error& failure)
    {
        FAIL() << file.getFullPathName() << ": " << failure.what();
    }
}

// A wrong folder, or one emptied by mistake, would leave no rows and nothing failing.
TEST (FuzzRegressions, AreThere)
{
    for (auto* target : { "state", "kit", "audio" })
    {
        const auto folder = regressionsFolder().getChildFile (target);
        EXPECT_TRUE (folder.isDirectory()) << folder.getFullPathName();
        EXPECT_GT (folder.getNumberOfChildFiles (juce::File::findFiles), 0) << folder.getFullPathName();
    }
}

INSTANTIATE_TEST_SUITE_P (Kept, FuzzRegression, ::testing::ValuesIn (keptInputs()), [] (const auto& row)
{
    auto name = row.param.target + "_" + row.param.file.getFileName();
    return name.replaceCharacters ("-. ", "___").retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_").toStdString();
});
}
