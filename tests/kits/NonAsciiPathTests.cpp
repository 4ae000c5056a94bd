// Paths with characters beyond ASCII, emoji and CJK beyond the Basic Multilingual Plane
// included, come back byte for byte from a kit file and from the host state.

#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "support/EditorTestSupport.h"

namespace
{
    // 🥁 (U+1F941) and 𠀀 (U+20000) lie beyond the Basic Multilingual Plane; 太鼓 within it.
    const juce::String drum = juce::String::fromUTF8 ("\xf0\x9f\xa5\x81");
    const juce::String cjkBeyondBmp = juce::String::fromUTF8 ("\xf0\xa0\x80\x80");
    const juce::String taiko = juce::String::fromUTF8 ("\xe5\xa4\xaa\xe9\xbc\x93");

    /** A sample folder and one sample, both named with emoji and CJK text, dealt into a
        processor with the named sample on pad 0, locked. */
    struct NonAsciiKit
    {
        TestAudio::TempFolder temp;
        juce::File folder = temp / ("Drums " + drum + " " + taiko);
        juce::File sample = folder / ("Kick " + drum + cjkBeyondBmp + ".wav");
        PellowickAudioProcessor processor;

        NonAsciiKit()
        {
            for (int i = 0; i < 3; ++i)
                TestAudio::writeConstant (folder / ("hit" + juce::String (i) + ".wav"), 64, 0.25f);
            TestAudio::writeConstant (sample, 64, 0.5f);
            processor.loadSampleFolder (folder);
            processor.loadSampleIntoPad (0, sample);
            processor.padLocked[0] = true;
        }
    };

    juce::String rawText (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }
}

TEST (NonAsciiPaths, SurviveAKitFileWrittenAndApplied)
{
    NonAsciiKit made;
    ASSERT_EQ (made.processor.samplePaths[0], made.sample.getFullPathName());

    const auto file = made.temp / "kit.json";
    ASSERT_TRUE (KitFile::write (file, KitApplier::capture (made.processor)));
    const auto raw = rawText (file);
    EXPECT_TRUE (raw.contains (made.sample.getFullPathName())) << "written as UTF-8, not escaped: " << raw;
    EXPECT_FALSE (raw.containsIgnoreCase ("\\ud83e"));

    const auto kit = KitFile::read (file);
    ASSERT_TRUE (kit.has_value());
    EXPECT_EQ (kit->folderPath, made.folder.getFullPathName());
    EXPECT_EQ (kit->samples[0], made.sample.getFullPathName());

    PellowickAudioProcessor restored;
    restored.padLocked.fill (true); // nothing dealt over the kit's own files
    EXPECT_EQ (KitApplier::apply (restored, *kit), made.folder);
    EXPECT_EQ (restored.samplePaths, made.processor.samplePaths);
    EXPECT_EQ (restored.padLengths[0], made.processor.padLengths[0]);
}

TEST (NonAsciiPaths, ReadBackFromBothTheWrittenAndTheOlderEscapedForm)
{
    const juce::String paths[] = {
        "/s/Drums " + drum + "/Kick " + drum + drum + ".wav",
        "/s/" + cjkBeyondBmp + " " + taiko + "/x.wav",
        juce::String::fromUTF8 ("/s/caf\xc3\xa9/\xc3\xbc.wav"),
        "/s/a literal \\u00e9 and \\ud83e\\udd41, not escapes",
        "/s/quotes \" and ' and a backslash \\",
    };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path);
        KitData kit;
        kit.folderPath = path;
        kit.samples.add (path);
        kit.locks.add (true);

        // The framework's own writer escapes every non-ASCII character, the older files' form.
        auto* object = new juce::DynamicObject();
        juce::var document (object);
        object->setProperty ("samples", juce::Array<juce::var> { path });
        object->setProperty ("locks", juce::Array<juce::var> { true });
        object->setProperty ("folderPath", path);

        for (const auto& text : { KitFile::toJson (kit), juce::JSON::toString (document, false) })
        {
            const auto read = KitFile::parse (text);
            ASSERT_TRUE (read.has_value()) << text;
            EXPECT_EQ (read->folderPath, path) << text;
            EXPECT_EQ (read->samples[0], path) << text;
        }
    }
}

TEST (NonAsciiPaths, SurviveTheHostState)
{
    NonAsciiKit made;
    juce::MemoryBlock state;
    made.processor.getStateInformation (state);

    PellowickAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (restored.sampleFolder.getFullPathName(), made.folder.getFullPathName());
    EXPECT_EQ (restored.samplePaths, made.processor.samplePaths);
    EXPECT_EQ (restored.padLocked, made.processor.padLocked);
    EXPECT_EQ (restored.padLengths[0], made.processor.padLengths[0]);
    EXPECT_EQ (restored.samplePool.size(), 4);
}
