/*
 * Tests the background role analysis. RoleAnalysis hears a library's files, stores each verdict in
 * a per-library cache file under a cache folder, and answers role questions from the sound once it
 * is heard, or from the name before that. Each test builds a fresh RoleAnalysis, as a new process
 * would, so cache hits show only what an earlier instance left on disk. analyseAll starts the work
 * and polls progress until every file is finished. The tests cover cache reuse, re-hearing a
 * changed file, discarding damaged cache text, instances sharing one analysis, and name answers
 * that come before any sound is heard.
 */
#include "roles/RoleAnalysis.h"
#include "roles/OpeningReader.h"
#include "processor/PluginProcessor.h"

#include "support/DrumSounds.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

namespace
{
    /** A small library of plain drum sounds under names that say nothing. */
    struct UnnamedLibrary
    {
        // The first analysis of a new UnnamedLibrary must find no cache (the first test expects
        // zero hits), so the cache folder sits inside this library's own temp folder.
        TestAudio::TempFolder temp { "zorvik-roles" };
        juce::File folder = temp / "Library";
        juce::File cache = temp / "cache";
        juce::StringArray files;

        // Writes eight files: a0 to a3 are kicks and b0 to b3 are closed hats. They are added in
        // turn, so files[0] is a kick and files[1] a hat. No name holds a role word, so any role
        // must come from the sound.
        UnnamedLibrary()
        {
            for (int i = 0; i < 4; ++i)
            {
                files.add (DrumSounds::writeWav (folder / ("a" + juce::String (i) + ".wav"), DrumSounds::sineSweepKick()).getFullPathName());
                files.add (DrumSounds::writeWav (folder / ("b" + juce::String (i) + ".wav"), DrumSounds::shortHighNoiseHat()).getFullPathName());
            }
        }
    };

    std::unique_ptr<RoleAnalysis> makeAnalysis (const juce::File& cache)
    {
        return std::make_unique<RoleAnalysis> (cache, OpeningReader::registerDefaultFormats, 2);
    }

    // Done only when the library has at least one file registered and all of them are finished.
    // The total > 0 check stops an analysis that has not registered the files yet from counting as
    // finished. Returns false if TestPolling::waitUntil gives up.
    bool heardAll (RoleAnalysis& analysis, const juce::File& library)
    {
        return TestPolling::waitUntil ([&] {
            const auto p = analysis.progress (library);
            return p.total > 0 && p.finished();
        });
    }

    /** A fresh analysis (as a new process has) that has heard the whole library. */
    std::unique_ptr<RoleAnalysis> analyseAll (const UnnamedLibrary& library)
    {
        auto analysis = makeAnalysis (library.cache);
        analysis->analyse (library.folder, library.files);
        EXPECT_TRUE (heardAll (*analysis, library.folder));
        return analysis;
    }

    // The role as heard, or unknown when soundOf has no entry for the path.
    Role soundRole (RoleAnalysis& analysis, const juce::File& library, const juce::String& path)
    {
        const auto entry = analysis.soundOf (library, path);
        return entry ? entry->role : Role::unknown;
    }
}

// The inner scope destroys the first analysis before the second is built, so the second's hits,
// one per file, can come only from the cache file on disk.
TEST (RoleAnalysis, HearsEveryFileAndKeepsItInTheCache)
{
    UnnamedLibrary library;
    {
        const auto first = analyseAll (library);
        EXPECT_EQ (first->cacheHits(), 0);
        EXPECT_EQ (soundRole (*first, library.folder, library.files[0]), Role::kick);
        EXPECT_EQ (soundRole (*first, library.folder, library.files[1]), Role::closedHat);
    }
    const auto second = analyseAll (library);
    EXPECT_EQ (second->cacheHits(), library.files.size());
    EXPECT_EQ (soundRole (*second, library.folder, library.files[0]), Role::kick);
    EXPECT_EQ (soundRole (*second, library.folder, library.files[1]), Role::closedHat);
}

TEST (RoleAnalysis, AChangedFileIsHeardAgain)
{
    UnnamedLibrary library;
    analyseAll (library); // and gone, as a closed session
    // Same name, other sound (and another size): the cache must not answer for it.
    DrumSounds::writeWav (juce::File (library.files[0]), DrumSounds::longHighNoiseCrash());

    const auto second = analyseAll (library);
    // Seven of the eight files hit the cache; the rewritten one is heard again and now classifies
    // as a crash.
    EXPECT_EQ (second->cacheHits(), library.files.size() - 1);
    EXPECT_EQ (soundRole (*second, library.folder, library.files[0]), Role::crash);
}

// Every damaged form must give zero hits, even text cut short only at its end. So damage anywhere
// discards the whole cache file, and the library is still heard correctly from scratch.
TEST (RoleAnalysis, ADamagedCacheFileIsIgnored)
{
    UnnamedLibrary library;
    analyseAll (library); // and gone, as a closed session
    // RoleCache::fileFor gives the path of this library's cache file inside the cache folder.
    const auto cacheFile = RoleCache::fileFor (library.cache, library.folder);
    ASSERT_TRUE (cacheFile.existsAsFile());
    const juce::String damages[] = {
        cacheFile.loadFileAsString().replace ("\t", " "),               // fields run together
        cacheFile.loadFileAsString().dropLastCharacters (40),           // cut short mid-line
        "Zorvik roles 1 0\n",                                           // another classifier's
        cacheFile.loadFileAsString().replaceFirstOccurrenceOf ("\t0.", "\t7."), // confidence over 1
        juce::String ("\xff\xfe garbage"),
    };
    for (const auto& damaged : damages)
    {
        cacheFile.replaceWithText (damaged);
        const auto again = analyseAll (library);
        EXPECT_EQ (again->cacheHits(), 0) << damaged.substring (0, 60);
        EXPECT_EQ (soundRole (*again, library.folder, library.files[0]), Role::kick);
    }
}

// Both processors hold the same RoleAnalysis pointer. Loading the same folder in both still counts
// each file once in the progress total, and files[0] ends as a kick decided by sound.
TEST (RoleAnalysis, InstancesShareOneAnalysis)
{
    UnnamedLibrary library;
    PellowickAudioProcessor one, two;
    ASSERT_NE (one.roleAnalysis, nullptr);
    EXPECT_EQ (one.roleAnalysis, two.roleAnalysis);

    one.loadSampleFolder (library.folder);
    two.loadSampleFolder (library.folder);
    ASSERT_TRUE (heardAll (*one.roleAnalysis, library.folder));
    EXPECT_EQ (one.roleAnalysis->progress (library.folder).total, library.files.size());
    const auto kick = one.roleAnalysis->roleOf (library.folder, library.files[0]);
    ASSERT_TRUE (kick.has_value());
    EXPECT_EQ (kick->role, Role::kick);
    EXPECT_EQ (kick->source, RoleDecision::Source::sound);
}

// The folder name "Snares" answers at once, and the library folder is never even created on disk.
// A name with no role word gives no answer at all rather than unknown.
TEST (RoleAnalysis, NamesAnswerBeforeTheSoundIsHeard)
{
    TestAudio::TempFolder temp;
    RoleAnalysis analysis (temp / "cache", OpeningReader::registerDefaultFormats, 1);
    const auto library = temp / "Lib";
    const auto answer = analysis.roleOf (library, (library / "Snares/Tight 2.wav").getFullPathName());
    ASSERT_TRUE (answer.has_value());
    EXPECT_EQ (answer->role, Role::snare);
    EXPECT_EQ (answer->source, RoleDecision::Source::name);
    EXPECT_FALSE (analysis.roleOf (library, (library / "x.wav").getFullPathName()).has_value());
}
