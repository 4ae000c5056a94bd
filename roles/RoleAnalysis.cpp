/*
 * Runs the background hearing of libraries. analyse registers a Library under its root path and
 * queues one job that loads the cache. That job then queues one hearChunk job per 64 files. Each
 * chunk reuses a cached entry when size and modification time match, and otherwise reads and
 * classifies the file's opening second. It merges its results under the lock, and the job whose
 * merge brings answered up to total saves the cache. progress, soundOf, roleOf and knownNow read
 * the merged results under the same lock, joining them with name verdicts through RoleDecision.
 */
#include "RoleAnalysis.h"

#include "OpeningReader.h"
#include "SoundFeatures.h"

#include <unordered_map>

namespace
{
    // Files per worker job: a library of 200 files becomes jobs starting at 0, 64, 128 and 192,
    // the last taking 8.
    constexpr int filesPerJob = 64;

    /** What the sound of one file says, with the reason when it could not be heard. */
    RoleCache::Entry hear (juce::AudioFormatManager& formats, const juce::File& file, RoleCache::Entry entry)
    {
        // The entry arrives with size and modification time already filled in by describe, and
        // every return keeps them. So a file that failed is cached with its failure and not read
        // again while it is unchanged.
        const auto opening = OpeningReader::read (formats, file);
        if (opening.failure.isNotEmpty())
        {
            entry.failure = opening.failure;
            return entry;
        }
        const auto second = SoundFeatures::openingSecond (opening.mono.data(), (int) opening.mono.size(), opening.sampleRate);
        // An empty opening second counts as silent; role and confidence keep the entry's defaults
        // of unknown and 0.
        if (second.empty())
        {
            entry.failure = "silent";
            return entry;
        }
        const auto features = SoundFeatures::compute (second);
        const auto answer = SoundClassifier::classify (features);
        entry.role = answer.role;
        entry.confidence = answer.confidence;
        // The fundamental is kept whatever role the classifier chose.
        entry.pitchHz = SoundFeatures::fundamentalHz (features);
        return entry;
    }
}

// One asked-for library. root, files, total and cacheFile are set before the library is shared and
// only read afterwards. replaced is atomic because jobs read it without the lock. Every other
// field is touched only under RoleAnalysis::lock.
struct RoleAnalysis::Library
{
    juce::File root;
    juce::StringArray files;
    juce::File cacheFile;
    RoleCache::Entries heard;
    std::unordered_map<juce::String, NameRules::Verdict> names; // what the names say, as deals ask
    // answered counts merged files and total counts the files asked for; progress reports the
    // smaller of the two.
    int total = 0, answered = 0;
    // Set once, in the same locked step that finds the library complete, so a completed library's
    // cache is written by one job only.
    bool saved = false;
    // Set under the lock when a newer request for the same root takes the slot. Jobs check it
    // before each file, so they stop within one file.
    std::atomic<bool> replaced { false };
};

// The pool has at least one thread, even when shared() asks for getNumCpus() - 1 = 0 on a one-core
// machine.
RoleAnalysis::RoleAnalysis (juce::File folder, FormatSetup formatSetup, int numThreads)
    : cacheFolder (std::move (folder)), formats (std::move (formatSetup)),
      workers (std::max (1, numThreads), 0, juce::Thread::Priority::low)
{
}

RoleAnalysis::~RoleAnalysis()
{
    // Set first, so running chunks return before their next file and the cache-loading job queues
    // no more chunks.
    stopping = true;
    // Interrupts and removes queued jobs, and with a timeout of -1 waits for running ones. After
    // this line no job touches a library.
    workers.removeAllJobs (true, -1);
    // Libraries are gathered under the lock and saved after it is released, because saveCache
    // takes the same non-recursive mutex.
    std::vector<std::shared_ptr<Library>> unfinished;
    {
        const std::lock_guard<std::mutex> guard (lock);
        for (auto& [path, library] : libraries)
            if (! library->saved && ! library->heard.empty())
                unfinished.push_back (library);
    }
    for (auto& library : unfinished)
        saveCache (*library);
}

std::shared_ptr<RoleAnalysis> RoleAnalysis::shared (const FormatSetup& formats)
{
    // The weak_ptr keeps the analysis alive only while a caller holds it. The first call after the
    // last holder lets go makes a new one, with that caller's formats.
    static std::mutex sharedLock;
    static std::weak_ptr<RoleAnalysis> current;
    const std::lock_guard<std::mutex> guard (sharedLock);
    auto analysis = current.lock();
    if (analysis == nullptr)
    {
        analysis = std::make_shared<RoleAnalysis> (RoleCache::defaultFolder(), formats,
                                                   juce::SystemStats::getNumCpus() - 1);
        current = analysis;
    }
    return analysis;
}

void RoleAnalysis::analyse (const juce::File& root, const juce::StringArray& files)
{
    auto library = std::make_shared<Library>();
    library->root = root;
    library->files = files;
    library->total = files.size();
    library->cacheFile = RoleCache::fileFor (cacheFolder, root);
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Keyed by the root's full path; operator[] makes an empty slot for a root not seen
        // before.
        auto& slot = libraries[root.getFullPathName()];
        // Same root and the same file list in the same order: the existing work already answers
        // it.
        if (slot != nullptr && slot->files == files)
            return;
        // A different list stops the old library's jobs. Readers now see the new, empty library,
        // so progress starts again from 0.
        if (slot != nullptr)
            slot->replaced = true;
        slot = library;
    }

    // The cache is read on a worker too: a large one takes a moment.
    workers.addJob ([this, library]
    {
        // The loaded entries are shared read-only by every chunk job of this library and live
        // until the last of them ends.
        const auto cached = std::make_shared<const RoleCache::Entries> (RoleCache::load (library->cacheFile));
        // Chunks are queued only while the request is still current and the analysis is not
        // stopping.
        for (int start = 0; start < library->total && ! stopping && ! library->replaced; start += filesPerJob)
            workers.addJob ([this, library, cached, start] { hearChunk (*library, *cached, start); });
    });
}

void RoleAnalysis::hearChunk (Library& library, const RoleCache::Entries& cached, int start)
{
    // Each job builds its own format manager through the setup function, so no manager is shared
    // between threads.
    juce::AudioFormatManager manager;
    formats (manager);
    std::vector<std::pair<juce::String, RoleCache::Entry>> heard;
    int hits = 0;
    // The end is clamped to total: start 192 of 200 covers files 192 to 199.
    for (int i = start; i < std::min (start + filesPerJob, library.total); ++i)
    {
        // Returning here drops the whole chunk's results. Answered then never reaches total, and
        // this path never saves the library.
        if (stopping || library.replaced)
            return;
        const auto& path = library.files[i];
        const juce::File file (path);
        RoleCache::Entry entry;
        // A file that cannot be examined is recorded as missing, and saveCache leaves such entries
        // out.
        if (! RoleCache::describe (file, entry))
            entry.failure = "missing";
        else if (auto it = cached.find (path); it != cached.end() && it->second.size == entry.size
                                                 && it->second.modified == entry.modified)
        {
            // Same path, size and modification time: the cached answer is used without opening the
            // file.
            entry = it->second;
            ++hits;
        }
        else
            entry = hear (manager, file, entry);
        heard.emplace_back (path, entry);
    }

    bool finished = false;
    {
        // A chunk is merged in one locked step, so readers see none of it or all of it.
        const std::lock_guard<std::mutex> guard (lock);
        for (auto& [path, entry] : heard)
            library.heard[path] = std::move (entry);
        library.answered += (int) heard.size();
        hitCount += hits;
        // Only the job whose merge reaches total while the library is unsaved sets finished.
        // Marking saved in the same step keeps a later job from saving again.
        finished = library.answered >= library.total && ! library.saved;
        library.saved = library.saved || finished;
    }
    if (finished)
        saveCache (library);
}

void RoleAnalysis::saveCache (Library& library)
{
    // Entries are copied under the lock and written outside it, so readers are not held up by the
    // disk.
    RoleCache::Entries entries;
    {
        const std::lock_guard<std::mutex> guard (lock);
        for (const auto& [path, entry] : library.heard)
            if (entry.failure != "missing")
                entries[path] = entry;
    }
    RoleCache::save (library.cacheFile, entries);
}

RoleAnalysis::Progress RoleAnalysis::progress (const juce::File& root) const
{
    const std::lock_guard<std::mutex> guard (lock);
    // An unknown root gives {0, 0}, which Progress::finished() reports as done.
    if (auto it = libraries.find (root.getFullPathName()); it != libraries.end())
        return { std::min (it->second->answered, it->second->total), it->second->total };
    return {};
}

std::optional<RoleCache::Entry> RoleAnalysis::soundOf (const juce::File& root, const juce::String& path) const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (auto it = libraries.find (root.getFullPathName()); it != libraries.end())
        if (auto entry = it->second->heard.find (path); entry != it->second->heard.end())
            return entry->second;
    return std::nullopt;
}

std::optional<RoleDecision::Decision> RoleAnalysis::roleOf (const juce::File& root, const juce::String& path) const
{
    // The name is classified on every call. A heard sound, even a failed one with role unknown and
    // confidence 0, always goes to decide. Without a sound, only a name at weakEvidence or above
    // gives an answer.
    const auto name = NameRules::classify (juce::File (path), root);
    const auto sound = soundOf (root, path);
    if (sound)
        return RoleDecision::decide (name, { sound->role, sound->confidence });
    if (name.role != Role::unknown && name.confidence >= NameRules::weakEvidence)
        return RoleDecision::decide (name, {});
    return std::nullopt;
}

std::vector<RoleDeal::Known> RoleAnalysis::knownNow (const juce::File& root, const juce::StringArray& files) const
{
    // One entry per file, in the order given, each starting as unknown with pitch 0.
    std::vector<RoleDeal::Known> known ((size_t) files.size());
    const std::lock_guard<std::mutex> guard (lock);
    const auto it = libraries.find (root.getFullPathName());
    auto* library = it != libraries.end() ? it->second.get() : nullptr;

    for (int i = 0; i < files.size(); ++i)
    {
        const auto& path = files.getReference (i);
        NameRules::Verdict name;
        // With no asked-for library each name is classified afresh. With one, verdicts are stored
        // in its names map under the lock, so later deals reuse them.
        if (library == nullptr)
            name = NameRules::classify (juce::File (path), root);
        else if (auto found = library->names.find (path); found != library->names.end())
            name = found->second;
        else
            name = library->names[path] = NameRules::classify (juce::File (path), root);

        // The pointer stays valid while the lock is held, which lasts to the end of this function.
        const RoleCache::Entry* sound = nullptr;
        if (library != nullptr)
            if (auto heard = library->heard.find (path); heard != library->heard.end())
                sound = &heard->second;

        auto& k = known[(size_t) i];
        // Same choice as roleOf, but only the role is kept, plus the pitch once the sound is
        // heard.
        if (sound != nullptr)
        {
            k.role = RoleDecision::decide (name, { sound->role, sound->confidence }).role;
            k.pitchHz = sound->pitchHz;
        }
        else if (name.role != Role::unknown && name.confidence >= NameRules::weakEvidence)
            k.role = RoleDecision::decide (name, {}).role;
    }
    return known;
}

int RoleAnalysis::cacheHits() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return hitCount;
}
