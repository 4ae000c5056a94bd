#pragma once

#include "RoleCache.h"
#include "RoleDecision.h"
#include "RoleDeal.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <map>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

/** Hears every sample of a library in the background and remembers what it heard.

    One analysis serves the whole process: every plug-in instance holds shared(), and asking
    for a library that is already being heard (the same folder and files) joins that work
    instead of starting it again. Worker threads (one fewer than the machine's cores, at least
    one) run at low priority, below the audio thread, and never on the message or audio thread.
    Each reads only the start of a file (OpeningReader).

    Answers come from the cache (RoleCache) when a file's path, size and modification time are
    unchanged, so a library heard once is known at once when it is opened again. The cache file
    is written when a library is finished, and when the analysis stops with one unfinished.

    Thread use: every public function may be called from any thread but the audio thread; they
    take a short lock and never wait for a file. The destructor stops the workers, waiting at
    most for the files they are reading. */
class RoleAnalysis
{
public:
    using FormatSetup = std::function<void (juce::AudioFormatManager&)>;

    /** cacheFolder: where the cache files go (RoleCache::defaultFolder() for the shared one).
        formats: registers the readers each worker uses. */
    RoleAnalysis (juce::File cacheFolder, FormatSetup formats, int numThreads);
    ~RoleAnalysis();
    RoleAnalysis (const RoleAnalysis&) = delete;
    RoleAnalysis& operator= (const RoleAnalysis&) = delete;

    /** The process's analysis, made when first asked for and gone when its last holder lets it
        go. The first caller's formats serve every later one. */
    static std::shared_ptr<RoleAnalysis> shared (const FormatSetup& formats);

    /** Starts hearing a library's files (paths as the scan lists them); answers from the cache
        are there at once. Asking again for the same folder and files does nothing; other files
        for a folder replace its earlier request. */
    void analyse (const juce::File& library, const juce::StringArray& files);

    struct Progress
    {
        int heard = 0, total = 0; // total 0: this library was never asked for
        bool finished() const noexcept { return heard >= total; }
    };
    Progress progress (const juce::File& library) const;

    /** What the sound of a file of an asked-for library said; nullopt while not yet heard. */
    std::optional<RoleCache::Entry> soundOf (const juce::File& library, const juce::String& path) const;

    /** The answer for a file from its name and, once heard, its sound; nullopt while the name
        does not decide and the sound is not yet heard. */
    std::optional<RoleDecision::Decision> roleOf (const juce::File& library, const juce::String& path) const;

    /** What a deal knows of each file now, in the order given: the role roleOf answers
        (unknown where it does not), and the fundamental once the sound is heard. Never waits
        for the analysis. The names' answers are kept per asked-for library, so a deal from a
        large library is quick from the second time on. */
    std::vector<RoleDeal::Known> knownNow (const juce::File& library, const juce::StringArray& files) const;

    /** How many files were answered from the cache, over the whole life of this object. */
    int cacheHits() const;

private:
    struct Library;

    void hearChunk (Library& library, const RoleCache::Entries& cached, int start);
    void saveCache (Library& library);

    const juce::File cacheFolder;
    const FormatSetup formats;
    mutable std::mutex lock; // guards libraries and everything in them
    std::map<juce::String, std::shared_ptr<Library>> libraries;
    int hitCount = 0;
    std::atomic<bool> stopping { false };
    juce::ThreadPool workers; // last: it goes first, so no job outlives what it uses
};
