/*
 * Runs the command-line role listing. Paths are expanded into audio files, and each file's opening
 * is read and classified. One tab-separated line per file goes to the output: role, confidence,
 * what decided it, and the full path. Usage and progress go to the second stream, and the overload
 * without streams wraps standard output and error.
 */
#include "RolesCommand.h"

#include "NameRules.h"
#include "OpeningReader.h"
#include "RoleDecision.h"

#include <cstdio>

namespace
{
    // A file with the root its name rules are judged against: the folder given on the command
    // line, or a lone file's parent.
    struct Listed
    {
        juce::File file, root;
    };

    // Metadata that only looks like audio, passed over as a library scan passes it over: hidden
    // files and folders (AppleDouble "._" twins among them) and __MACOSX folders.
    bool isJunk (const juce::File& file, const juce::File& root)
    {
        // Walks up from the file and stops at the root or the filesystem's top. Only names below
        // the root count, so a hidden root folder itself is accepted.
        for (auto f = file; f != root && f != f.getParentDirectory(); f = f.getParentDirectory())
            if (f.getFileName().startsWithChar ('.') || f.getFileName() == "__MACOSX")
                return true;
        return false;
    }

    std::vector<Listed> listFiles (const juce::StringArray& paths)
    {
        std::vector<Listed> listed;
        for (const auto& path : paths)
        {
            // Relative paths are taken from the working directory. A path that is not a folder is
            // listed as it is, even when nothing exists there.
            const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (path);
            if (target.isDirectory())
            {
                std::vector<Listed> found;
                // Recursive, files only, five extensions. Each folder's files are sorted by full
                // path, so output order does not follow the directory listing.
                for (const auto& entry : juce::RangedDirectoryIterator (target, true, "*.wav;*.aiff;*.aif;*.mp3;*.flac",
                                                                        juce::File::findFiles))
                    if (! isJunk (entry.getFile(), target))
                        found.push_back ({ entry.getFile(), target });
                std::sort (found.begin(), found.end(), [] (const Listed& a, const Listed& b)
                           { return a.file.getFullPathName() < b.file.getFullPathName(); });
                listed.insert (listed.end(), found.begin(), found.end());
            }
            else
                listed.push_back ({ target, target.getParentDirectory() });
        }
        return listed;
    }

    /** Standard output or error as a stream (a pipe cannot be opened as a file and sought in). */
    class StdioStream : public juce::OutputStream
    {
    public:
        explicit StdioStream (FILE* f) : file (f) {}
        ~StdioStream() override { flush(); }
        void flush() override { std::fflush (file); }
        // Seeking is refused, and the position is the count of bytes written so far.
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return written; }
        bool write (const void* data, size_t size) override
        {
            written += (juce::int64) size;
            return std::fwrite (data, 1, size, file) == size;
        }

    private:
        FILE* file;
        juce::int64 written = 0;
    };

    juce::String line (Role role, float confidence, const juce::String& decidedBy, const juce::File& file)
    {
        return Roles::name (role) + "\t" + juce::String (confidence, 2) + "\t" + decidedBy + "\t"
               + file.getFullPathName() + "\n";
    }
}

int runRolesCommand (const juce::StringArray& args, const std::function<void (juce::AudioFormatManager&)>& formats,
                     juce::OutputStream& out, juce::OutputStream& progress)
{
    // With the flag the name verdict stays empty, so the sound alone decides. The flag may stand
    // anywhere among the paths, and removeString drops it from them.
    const bool soundOnly = args.contains ("--sound-only");
    juce::StringArray paths (args);
    paths.removeString ("--sound-only");
    if (paths.isEmpty())
    {
        progress << "usage: zorvik --roles [--sound-only] PATH...\n";
        progress.flush();
        // Exit status 2 for a usage error; 0 once every file is listed.
        return 2;
    }

    juce::AudioFormatManager manager;
    // Without a setup function the default readers are registered.
    if (formats)
        formats (manager);
    else
        OpeningReader::registerDefaultFormats (manager);

    const auto files = listFiles (paths);
    for (size_t i = 0; i < files.size(); ++i)
    {
        const auto& [file, root] = files[i];
        // Every file is opened, even one whose name decides: a name says nothing of whether
        // the file holds audio at all.
        const auto name = soundOnly ? NameRules::Verdict {} : NameRules::classify (file, root);
        const auto opening = OpeningReader::read (manager, file);
        std::vector<float> second;
        if (opening.failure.isEmpty())
            second = SoundFeatures::openingSecond (opening.mono.data(), (int) opening.mono.size(), opening.sampleRate);
        // A read failure or silence prints unknown at 0, with the reason in the decided-by column.
        if (opening.failure.isNotEmpty() || second.empty())
            out << line (Role::unknown, 0.0f, opening.failure.isNotEmpty() ? opening.failure : "silent", file);
        else if (name.role != Role::unknown && name.confidence >= NameRules::weakEvidence)
            out << line (name.role, name.confidence, "name", file);
        else
        {
            // The name is weak or absent, so decide weighs it with the sound's answer.
            const auto decision = RoleDecision::decide (name, SoundClassifier::classify (SoundFeatures::compute (second)));
            out << line (decision.role, decision.confidence, RoleDecision::sourceName (decision.source), file);
        }
        // Progress every 500 files and after the last: 1200 files report at 500, 1000 and 1200.
        if ((i + 1) % 500 == 0 || i + 1 == files.size())
        {
            progress << "Listened to " << juce::String ((int) i + 1) << " of " << juce::String ((int) files.size())
                     << " files\n";
            progress.flush();
        }
    }
    out.flush();
    return 0;
}

int runRolesCommand (const juce::StringArray& args, const std::function<void (juce::AudioFormatManager&)>& formats)
{
    // Both streams flush when they go out of scope, after the listing returns.
    StdioStream out (stdout), err (stderr);
    return runRolesCommand (args, formats, out, err);
}
