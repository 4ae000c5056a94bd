#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "support/EditorTestSupport.h"

namespace
{
    std::optional<KitData> readText (const TestAudio::TempFolder& temp, const juce::String& text)
    {
        const auto file = temp / "kit.json";
        file.replaceWithText (text);
        return KitFile::read (file);
    }
}

TEST (KitFile, WrittenKitAppliedToANewProcessorRestoresFolderLocksAndFiles)
{
    TestAudio::TempFolder temp;
    PellowickAudioProcessor original;
    original.loadSampleFolder (TestAudio::writeSampleFolder (temp / "Drums", 30).folder);
    original.padLocked[2] = original.padLocked[9] = true;

    ASSERT_TRUE (KitFile::write (temp / "saved.json", KitApplier::capture (original)));
    const auto kit = KitFile::read (temp / "saved.json");
    ASSERT_TRUE (kit.has_value());

    PellowickAudioProcessor restored;
    restored.padLocked.fill (true); // nothing dealt over the kit's own files
    EXPECT_EQ (KitApplier::apply (restored, *kit), original.sampleFolder);

    EXPECT_EQ (restored.sampleFolder, original.sampleFolder);
    EXPECT_EQ (restored.padLocked, original.padLocked);
    EXPECT_EQ (restored.samplePaths, original.samplePaths);
}

TEST (KitFile, WriterProducesTheDocumentedLayout)
{
    TestAudio::TempFolder temp;
    KitData kit;
    kit.folderPath = "/samples/Drums";
    for (int i = 0; i < 12; ++i)
    {
        kit.samples.add (i == 3 ? juce::String() : "/samples/Drums/h" + juce::String (i) + ".wav");
        kit.locks.add (i % 5 == 0);
    }
    ASSERT_TRUE (KitFile::write (temp / "k.json", kit));

    juce::MemoryBlock bytes;
    (temp / "k.json").loadFileAsData (bytes);
    const auto raw = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    ASSERT_GT (bytes.getSize(), 0u);
    EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], '{') << "no byte-order mark";
    EXPECT_FALSE (raw.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line break is CR LF";
    EXPECT_TRUE (raw.contains ("\r\n"));

    const auto document = juce::JSON::parse (raw);
    auto* object = document.getDynamicObject();
    ASSERT_NE (object, nullptr);
    const auto& properties = object->getProperties();
    ASSERT_EQ (properties.size(), 3);
    EXPECT_EQ (properties.getName (0).toString(), "samples");
    EXPECT_EQ (properties.getName (1).toString(), "locks");
    EXPECT_EQ (properties.getName (2).toString(), "folderPath");
    ASSERT_EQ (document["samples"].size(), 12);
    ASSERT_EQ (document["locks"].size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_TRUE (document["samples"][i].isString());
        EXPECT_EQ (document["samples"][i].toString(), kit.samples[i]);
        EXPECT_TRUE (document["locks"][i].isBool());
        EXPECT_EQ ((bool) document["locks"][i], kit.locks[i]);
    }
    EXPECT_EQ (document["folderPath"].toString(), kit.folderPath);
}

TEST (KitFile, ReaderToleratesOrderExtrasShortArraysAndWrongTypes)
{
    TestAudio::TempFolder temp;
    struct Case
    {
        const char* name;
        const char* text;
        bool padData;
        juce::StringArray samples;
        std::vector<bool> locks;
        const char* folder;
    };
    const Case cases[] = {
        { "members in another order, plus extras",
          R"({"folderPath":"/f","extra":{"a":[1,2]},"locks":[true,false],"samples":["/a.wav","/b.wav"],"more":3})",
          true, { "/a.wav", "/b.wav" }, { true, false }, "/f" },
        { "locks shorter than samples", R"({"samples":["/a","/b","/c"],"locks":[true]})",
          true, { "/a", "/b", "/c" }, { true, false, false }, "" },
        { "more than twelve entries", R"({"samples":["1","2","3","4","5","6","7","8","9","10","11","12","13"],"locks":[]})",
          true, { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" }, std::vector<bool> (12, false), "" },
        { "wrong element types", R"({"samples":[7,null,"/x"],"locks":[1,0,"x"]})",
          true, { "7", "", "/x" }, { true, false, false }, "" },
        { "samples not an array", R"({"samples":"/a","locks":[true],"folderPath":"/f"})", false, {}, {}, "/f" },
        { "locks missing", R"({"samples":["/a"]})", false, {}, {}, "" },
        { "an empty object", "{}", false, {}, {}, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto kit = readText (temp, c.text);
        ASSERT_TRUE (kit.has_value());
        EXPECT_EQ (kit->hasPadData, c.padData);
        EXPECT_EQ (kit->samples, c.samples);
        EXPECT_EQ (std::vector<bool> (kit->locks.begin(), kit->locks.end()), c.locks);
        EXPECT_EQ (kit->folderPath, juce::String (c.folder));
    }
}

TEST (KitFile, RefusesWhatIsNotABoundedJsonObject)
{
    TestAudio::TempFolder temp;
    const auto within = juce::String::repeatedString ("[", KitFile::maxNesting - 1) + juce::String::repeatedString ("]", KitFile::maxNesting - 1);
    const auto padding = juce::String::repeatedString (" ", (int) KitFile::maxFileBytes);

    struct Case { const char* name; juce::String text; bool accepted; };
    const Case cases[] = {
        { "a top-level array", "[1,2]", false },
        { "not JSON", "samples: none", false },
        { "empty", "", false },
        { "a string", "\"{}\"", false },
        { "nested to the limit", "{\"x\":" + within + "}", true },
        { "one level deeper", "{\"x\":[" + within + "]}", false },
        { "deep enough to exhaust the parser's stack", juce::String::repeatedString ("[", 1000000), false },
        { "brackets inside strings do not count", "{\"x\":\"" + juce::String::repeatedString ("[", 100) + "\\\"[\"}", true },
        { "brackets inside single-quoted strings do not count", "{\"x\":'" + juce::String::repeatedString ("[", 100) + "\"'}", true },
        { "a quote of the other kind hides no brackets",
          "{\"a\":'\"',\"b\":" + juce::String::repeatedString ("[", 1000000), false },
        { "over the size bound", "{}" + padding, false },
        { "just within the size bound", "{}" + padding.dropLastCharacters (2), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readText (temp, c.text).has_value(), c.accepted) << c.name;

    EXPECT_FALSE (KitFile::read (temp / "missing.json").has_value());
    EXPECT_FALSE (KitFile::read (temp.get()).has_value()) << "a folder";
}

TEST (KitApplier, UsesOnlyAbsolutePathsFromAKit)
{
    TestAudio::TempFolder temp;
    const auto folder = TestAudio::writeSampleFolder (temp / "Drums", 4).folder;
    const auto sample = folder.getChildFile ("one/hit0.wav");
    const auto relative = sample.getRelativePathFrom (juce::File::getCurrentWorkingDirectory());

    for (const auto& path : { relative, juce::String ("~/x.wav"), juce::String ("one/hit0.wav"), juce::String() })
        EXPECT_EQ (KitApplier::absoluteFile (path), juce::File()) << path;
    EXPECT_EQ (KitApplier::absoluteFile (sample.getFullPathName()), sample);

    KitData kit;
    kit.folderPath = folder.getRelativePathFrom (juce::File::getCurrentWorkingDirectory());
    kit.hasPadData = true;
    kit.samples = { relative, sample.getFullPathName() };
    kit.locks.addArray ({ true, false });

    PellowickAudioProcessor processor;
    EXPECT_EQ (KitApplier::apply (processor, kit), juce::File());
    EXPECT_FALSE (processor.folderLoaded);
    EXPECT_EQ (processor.samplePaths[0], juce::String());
    EXPECT_EQ (processor.samplePaths[1], sample.getFullPathName());
    EXPECT_TRUE (processor.padLocked[0]) << "the lock still applies to a pad whose path is unusable";
}
