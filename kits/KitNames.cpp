#include "KitNames.h"

juce::String KitNames::refusal (const juce::String& kitName)
{
    if (kitName.isEmpty())
        return "Kit name is empty";
    if (kitName.containsAnyOf ("/\\"))
        return "No / or \\ in kit names";
    if (kitName == "." || kitName == "..")
        return "Kit name can't be " + kitName;
    // A juce::String ends at its first NUL, so no name can carry one.
    if ((kitName + ".json").getNumBytesAsUTF8() > maxFileNameBytes)
        return "Kit name is too long";
    return {};
}
