#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Finds the samples of a moved library again: the rule that the host state restore, a kit
    pick and "Locate folder…" all use.

    A saved sample is known by its absolute path and by the sample folder it was saved with
    (the old folder; it may be empty). The library is now at the new folder, whose scan is the
    new pool. For each saved sample, in order:

    1. its saved path, when a file is there;
    2. the saved path taken relative to the old folder, under the new one (only for a path
       inside the old folder): Drums/Kicks/Kick 01.wav moved with its library;
    3. a pool file of the same name, ranked by how many of the folder names just above the
       file match those above the saved path, counted from the file's own folder outward
       until the first that differs: a reorganised library, where Kicks/Kick 01.wav is now
       Drums/Kicks/Kick 01.wav. A name alone is no evidence: a file counts only when at least
       one of those folder names matches, or when its path below the new folder is the saved
       path below the old one. Only where the musician chose the folder to look in ("Locate
       folder…", nameAloneIsEnough) may a file match by its name alone, and the finder says
       which did. The best match is taken only when no other file ranks as high: a tie is
       left unfound rather than guessed.

    Names match as NameFolding compares them: letter case ignored by Unicode case folding,
    whatever the locale, and composed and decomposed letters alike.

    Nothing is found for a saved path that is not absolute (or is a "~" shorthand), a renamed
    file is not found, and neither is a pool file that has gone since the scan. Finding only
    looks: it opens no file. Any thread; the pool must not change while a finder uses it.
*/
class MovedSampleFinder
{
public:
    struct SavedSample
    {
        juce::String path;    // the absolute path it was saved with
        juce::File oldFolder; // the sample folder it was saved with, or the empty File
    };

    MovedSampleFinder (const juce::File& newFolder, const juce::StringArray& newPool, bool nameAloneIsEnough = false);

    /** Where each saved sample is now, in the same order; the empty File where the rule finds
        nothing. One pass over the pool serves them all. byNameAlone, when given, is set to
        one flag per saved sample: true where the file was found by its name alone. */
    std::vector<juce::File> find (const std::vector<SavedSample>& saved, std::vector<bool>* byNameAlone = nullptr) const;

    /** Where one saved sample is now, or the empty File. */
    juce::File find (const SavedSample& saved) const;

private:
    juce::File byPath (const SavedSample& saved) const;

    juce::File newFolder;
    const juce::StringArray& newPool;
    bool nameAloneIsEnough;
};
