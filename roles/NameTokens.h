#pragma once

#include <juce_core/juce_core.h>

/** Splits one file or folder name into lower-case words, as sample libraries write them:
    at punctuation and spaces, at camelCase steps ("KickHard" → kick, hard; "HHOpen" → hh,
    open) and where letters meet digits ("Tom2" → tom, 2; "808kick" → 808, kick). A file's
    extension is not part of its name: pass the name without it. */
namespace NameTokens
{
    juce::StringArray split (const juce::String& name);

    /** True when the word is all digits. */
    bool isNumber (const juce::String& word);
}
