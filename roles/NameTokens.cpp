/*
 * Splits a name into lower-case words by scanning its characters once as UTF-32. Each character is
 * classed as a digit, upper-case letter, small letter or separator. A word is flushed at
 * separators and at class steps between a character and the one before it.
 */
#include "NameTokens.h"

namespace NameTokens
{
    namespace
    {
        enum class Kind { separator, lower, upper, digit };

        // Only ASCII 0 to 9 count as digits. Any character that is neither a letter nor such a
        // digit, punctuation and spaces included, separates words.
        Kind kindOf (juce::juce_wchar c)
        {
            if (c >= '0' && c <= '9')
                return Kind::digit;
            if (juce::CharacterFunctions::isUpperCase (c) && juce::CharacterFunctions::isLetter (c))
                return Kind::upper;
            if (juce::CharacterFunctions::isLetter (c))
                return Kind::lower;
            return Kind::separator;
        }
    }

    juce::StringArray split (const juce::String& name)
    {
        juce::StringArray words;
        juce::String word;
        auto flush = [&]
        {
            if (word.isNotEmpty())
                words.add (word.toLowerCase());
            word.clear();
        };

        const auto text = juce::Array<juce::juce_wchar> (name.toUTF32().getAddress(), (int) name.length());
        for (int i = 0; i < text.size(); ++i)
        {
            const auto kind = kindOf (text[i]);
            if (kind == Kind::separator)
            {
                flush();
                continue;
            }
            // A non-empty word means the previous character was no separator, so text[i - 1]
            // exists and belongs to this word.
            if (word.isNotEmpty())
            {
                const auto previous = kindOf (text[i - 1]);
                const bool digitStep = (kind == Kind::digit) != (previous == Kind::digit);
                const bool camelStep = kind == Kind::upper && previous == Kind::lower;
                // "HHOpen": the last capital of a run starts the next word when a small letter follows.
                const bool acronymEnd = kind == Kind::upper && previous == Kind::upper
                                        && i + 1 < text.size() && kindOf (text[i + 1]) == Kind::lower;
                if (digitStep || camelStep || acronymEnd)
                    flush();
            }
            word << juce::String::charToString (text[i]);
        }
        flush();
        return words;
    }

    bool isNumber (const juce::String& word)
    {
        return word.isNotEmpty() && word.containsOnly ("0123456789");
    }
}
