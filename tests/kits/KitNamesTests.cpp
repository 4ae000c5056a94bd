#include "kits/KitNames.h"

#include <gtest/gtest.h>

TEST (KitNames, RefusesOnlyNamesThatAreNotAFileDirectlyInTheKitsFolder)
{
    const auto repeat = [] (const char* s, int n) { return juce::String::repeatedString (juce::CharPointer_UTF8 (s), n); };

    struct Case { juce::String name; bool refused; };
    const Case cases[] = {
        { "my.kit", false }, { "Trap Kit 2", false }, { juce::CharPointer_UTF8 ("Caf\xc3\xa9 Br\xc3\xbc" "der"), false },
        { "   ", false }, { "..hidden", false }, { "~snare", false },
        { "", true }, { "a/b", true }, { "../up", true }, { "a\\b", true }, { ".", true }, { "..", true },
        { repeat ("k", 250), false },                    // 255 bytes with ".json"
        { repeat ("k", 251), true },
        { repeat ("\xc3\xa9", 125), false },             // two bytes a letter: 250 + 5
        { repeat ("\xc3\xa9", 126), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KitNames::refusal (c.name).isNotEmpty(), c.refused) << c.name;
}
