/*
 * Checks the kit-name rules: KitNames::refusal returns a non-empty text for a refused name and an
 * empty one for an accepted name, KitNames::tidied trims surrounding whitespace, and the longest
 * accepted names really save and load through KitsFolder::kitFile and KitFile.
 */
#include "kits/KitFile.h"
#include "kits/KitNames.h"
#include "kits/KitsFolder.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

TEST (KitNames, RefusesOnlyNamesThatAreNotAFileDirectlyInTheKitsFolder)
{
    // Builds a UTF-8 string from n copies of s, so the long cases below can be measured in bytes,
    // not letters.
    const auto repeat = [] (const char* s, int n) { return juce::String::repeatedString (juce::CharPointer_UTF8 (s), n); };

    struct Case { juce::String name; bool refused; };
    const Case cases[] = {
        { "my.kit", false }, { "Trap Kit 2", false }, { juce::CharPointer_UTF8 ("Caf\xc3\xa9 Br\xc3\xbc" "der"), false },
        { "~snare", false }, { "Take 2 (Edited) mix", false }, { "untitled kits", false },
        // Texts the browser shows itself, names that look like another, hidden files.
        { "   ", true }, { " Take", true }, { "Take ", true }, { "untitled kit", true }, { "Untitled Kit", true },
        { "Take (Edited)", true }, { "Take (edited)", true }, { ".hidden", true }, { "..hidden", true },
        { "", true }, { "a/b", true }, { "../up", true }, { "a\\b", true }, { ".", true }, { "..", true },
        { repeat ("k", 250), false },                    // 255 bytes with ".json"
        { repeat ("k", 251), true },
        { repeat ("\xc3\xa9", 125), false },             // two bytes a letter: 250 + 5
        { repeat ("\xc3\xa9", 126), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KitNames::refusal (c.name).isNotEmpty(), c.refused) << c.name;
}

TEST (KitNames, TypedNamesLoseTheirEndSpacesAndEveryAcceptedLengthReallySaves)
{
    EXPECT_EQ (KitNames::tidied ("  Take 2 \t"), "Take 2");

    TestAudio::TempFolder temp;
    // Both names are 250 UTF-8 bytes, the longest the first test accepts, one in one-byte letters
    // and one in two-byte letters.
    for (const auto& name : { juce::String::repeatedString ("k", 250), juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 125) })
    {
        ASSERT_TRUE (KitNames::refusal (name).isEmpty());
        const auto file = KitsFolder::kitFile (temp.get(), name);
        EXPECT_TRUE (KitFile::write (file, KitData {})) << name.getNumBytesAsUTF8() << " bytes";
        EXPECT_TRUE (KitFile::read (file).has_value());
    }
}
