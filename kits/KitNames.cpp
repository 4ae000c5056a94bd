/*
 * Checks a name in a fixed order and returns the first reason it fails; an empty result means the
 * name can be saved.
 */
#include "KitNames.h"

juce::String KitNames::tidied (const juce::String& typedName)
{
    return typedName.trim();
}

juce::String KitNames::refusal (const juce::String& kitName)
{
    if (kitName.trim().isEmpty())
        return "Kit name is empty";
    // A name already passed through tidied never fails here.
    if (kitName != kitName.trim())
        return "No spaces at the ends of kit names";
    if (kitName.containsAnyOf ("/\\"))
        return "No / or \\ in kit names";
    if (kitName.startsWithChar ('.'))
        return "Kit names can't start with a dot";
    if (kitName.equalsIgnoreCase ("untitled kit") || kitName.endsWithIgnoreCase (" (Edited)"))
        return "\"" + kitName + "\" is reserved";
    // A juce::String ends at its first NUL, so no name can carry one.
    if ((kitName + ".json").getNumBytesAsUTF8() > maxFileNameBytes)
        return "Kit name is too long";
    return {};
}
