#include "KitsFolder.h"

juce::File KitsFolder::get()
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("AudioCorvane")
                      .getChildFile ("Zorvik")
                      .getChildFile ("kits");
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::File KitsFolder::kitFile (const juce::File& folder, const juce::String& kitName)
{
    // Joined as text rather than through getChildFile, which would read a leading "~" as the
    // home folder: a kit named "~snare" stays inside the kits folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + kitName + ".json");
}

juce::StringArray KitsFolder::listKitNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.json"))
        if (auto name = file.getFileNameWithoutExtension(); name.isNotEmpty()) // ".json" alone names no kit
            names.add (name);
    return names;
}
