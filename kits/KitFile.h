#pragma once

#include "roles/PadRoles.h"

#include <juce_core/juce_core.h>

#include <optional>

/** What a kit file holds: the sample folder, each pad's file and each pad's lock. */
struct KitData
{
    juce::String folderPath;
    /** One entry per pad from pad 0, at most twelve; locks has the same length. */
    juce::StringArray samples;
    juce::Array<bool> locks;
    /** False when "samples" or "locks" is missing or not an array: the kit sets no pads. */
    bool hasPadData = false;
    /** Dealing keeps each pad's role (PellowickAudioProcessor::keepRoles). Written as
        "keepRoles": true only while on; a file without it reads as off. */
    bool keepRoles = false;
    /** Dealing by role and matched levels (PellowickAudioProcessor::dealByRole, matchLevels):
        "dealByRole": true and "matchLevels": true, each written only while on. */
    bool dealByRole = false;
    bool matchLevels = false;
    /** Each pad's role. Written as "padRoles", twelve texts (PadRoles::toText), only when some
        pad's role is not the default one; a file without it, or with an entry that names no
        role, reads as the default map there. */
    PadRoles::Map padRoles = PadRoles::defaults();
};

/** The kit file format: one JSON object with "samples" (12 strings), "locks" (12 booleans) and
    "folderPath", then "keepRoles", "dealByRole", "matchLevels" and "padRoles" when those modes
    are on or the roles changed, written in that order as UTF-8 without a byte-order mark and with
    CR LF line breaks. With every mode off and the default roles a kit is written exactly as
    versions without them wrote it; those versions read a newer kit whole and pass over the
    members they do not know. Text past ASCII is written as itself, not escaped, so a path comes back byte
    for byte; the reader also takes the escaped form older files hold, surrogate pairs for
    characters beyond the Basic Multilingual Plane included. The reader looks members up by
    name and ignores the ones it does not know.

    A kit file is outside input: one above maxFileBytes, nested deeper than maxNesting, or
    with a run of digits longer than maxNumberDigits, is refused like a file that is not a
    JSON object, before the framework's parser (which recurses without limit and reads
    numbers without overflow checks) sees it. */
namespace KitFile
{
    constexpr int numPads = 12;
    /** Far above any real kit (about 12 paths). */
    constexpr juce::int64 maxFileBytes = 1 << 20;
    /** The format needs two levels (an object holding arrays); the rest is room for members
        that another writer adds and the reader ignores. */
    constexpr int maxNesting = 8;
    /** The parser reads an exponent into 32 bits and an integer into 64, unchecked: runs of up
        to nine digits fit both. A kit holds no numbers at all. */
    constexpr int maxNumberDigits = 9;

    /** The file's text: JUCE's multi-line JSON layout, before line breaks become CR LF. */
    juce::String toJson (const KitData& kit);

    /** Replaces the file whole, or not at all: the text goes to a hidden temporary file in the
        same folder, is flushed to the disk and renamed over the file only when every write
        succeeded. False when it could not; then the old file is as it was and no temporary
        file is left behind. */
    bool write (const juce::File& file, const KitData& kit);

    /** Nothing when the file is missing, unreadable, too large, too deeply nested or not a
        JSON object. */
    std::optional<KitData> read (const juce::File& file);

    /** As read, from text already in memory. */
    std::optional<KitData> parse (const juce::String& text);

    /** True when no bracket in the text (outside strings, single- or double-quoted) opens
        deeper than maxDepth. */
    bool nestingWithin (const juce::String& text, int maxDepth);

    /** True when no run of digits in the text (outside strings) is longer than maxDigits. */
    bool numbersWithin (const juce::String& text, int maxDigits);
}
