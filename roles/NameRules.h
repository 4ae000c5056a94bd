#pragma once

#include "Role.h"

#include <juce_core/juce_core.h>

/** A sample's role as its name tells it: the rule every name answer comes from.

    The file's name (without its extension) and then the names of its folders, nearest first,
    are split into words (NameTokens). Two neighbouring words are also read as one, so "hi hat",
    "hi-hat" and "HiHat" all read as hihat and "side stick" as sidestick; a joined word that is
    in the table is taken instead of its halves. Only whole words count: "Bassline" is not bass
    and "cymbalbell" not cymbal.

    - A role word decides: full words (kick, snare, rimshot, clap, hihat, tom, crash, ride,
      shaker...) and the short forms libraries write (bd, kck, kik, sd, snr, sn, rs, cp, clp,
      hh, chh, ohh, oh, ch, tm, ft, cr, cy, rd, cb, shk, tamb...). Plural forms count too.
    - A hi-hat word is closed unless the name, or a name nearer the file, says open (open,
      opened, op, semi, half); closed, pedal and foot say closed. "HH_open_03" and
      "Hats/Open/01" are open. A plain cymbal word said open or closed in the same name is a
      hi-hat too ("cymbal_closed").
    - Some words say two roles at once and give way to the more particular: snare with rim or
      clap is that rim or clap; a plain cymbal (cymbal, cym, cy) is a crash unless another
      cymbal word is there. Any other two roles in one name contradict each other: the name then
      says nothing.
    - Words that say too little are left to the sound: bass or 808 or 909 alone (a kick or a
      bass line), bell (ride bell, cowbell, a bell), mt, lt and ht (mid tom or something else),
      clav (clave or clavinet), stick, hit.
    - A phrase is no one-shot: loop, fill, break, groove and roll anywhere in the names mean the
      name says nothing ("Snaredrum Loop").
    - The file's own name wins over its folders; a nearer folder over a farther one.
    - Failing all that, a number from 35 to 81 at the start of the file's name may be the General
      MIDI drum note it was recorded for ("38.wav", "42 - a.wav"): weak evidence, at low confidence.

    Confidence: 0.95 for a full word in the file's name, 0.85 for a short form, 0.75 for a plain
    cymbal word; times 0.85 from the nearest folder and 0.75 from any farther one; 0.3 for a
    General MIDI note. Pure function, any thread.
*/
namespace NameRules
{
    struct Verdict
    {
        Role role = Role::unknown;
        float confidence = 0.0f;
        juce::String word; // the word that decided, or why nothing did ("loop", "kick+snare")
    };

    /** Below this a name's answer is weak evidence, which a clear sound overrules. */
    constexpr float weakEvidence = 0.5f;

    /** A file name without its extension, and the folders above it, nearest first. */
    Verdict classify (const juce::String& fileStem, const juce::StringArray& foldersNearestFirst);

    /** A file inside a library: the folders between the library's root and the file count,
        the root's own name included (a library dropped as "Kicks"); at most four of them. For a
        file outside the root, the four folders nearest the file. */
    Verdict classify (const juce::File& file, const juce::File& libraryRoot);
}
