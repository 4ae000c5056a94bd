/*
 * Tests for saving and loading kits. KitApplier moves a kit between a processor and KitData:
 * capture, apply, and snapshot and restore for history. KitFile moves KitData to and from a JSON
 * file with write, read and parse. The tests fix the writer's member order and CR LF line breaks,
 * and check that optional members are written only when a mode is on. They also check how the
 * reader treats extra members, short arrays and wrong types, which input it refuses for depth or
 * size, and that a save which fails part way leaves the old file whole.
 */
#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "support/EditorTestSupport.h"
#include "support/FixedKit.h"
#include "support/Fixtures.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

namespace
{
    // Writes the text to kit.json and reads it back with KitFile::read, so each reader case goes
    // through the same file path as a real kit. Every call overwrites the file from the case
    // before.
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
    // Two scattered pads, 2 and 9, are locked, so a restore that dropped locks or kept default
    // locks would not match.
    original.padLocked[2] = original.padLocked[9] = true;

    ASSERT_TRUE (KitFile::write (temp / "saved.json", KitApplier::capture (original)));
    const auto kit = KitFile::read (temp / "saved.json");
    ASSERT_TRUE (kit.has_value());

    PellowickAudioProcessor restored;
    // With every pad locked first, any sample on a pad must come from the kit's own paths. The
    // lock comparison below then shows that apply also unlocks every pad the kit leaves unlocked.
    restored.padLocked.fill (true); // nothing dealt over the kit's own files
    // apply returns the folder it loaded, which must be the original folder.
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
        // Pad 3 gets an empty path, so the checks below show that an empty entry is still written
        // as a JSON string.
        kit.samples.add (i == 3 ? juce::String() : "/samples/Drums/h" + juce::String (i) + ".wav");
        // i % 5 == 0 locks pads 0, 5 and 10 and leaves the rest unlocked.
        kit.locks.add (i % 5 == 0);
    }
    ASSERT_TRUE (KitFile::write (temp / "k.json", kit));

    juce::MemoryBlock bytes;
    (temp / "k.json").loadFileAsData (bytes);
    const auto raw = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    ASSERT_GT (bytes.getSize(), 0u);
    // The first raw byte must be the opening brace, so nothing comes before the object.
    EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], '{') << "no byte-order mark";
    // Removing every CR LF pair and then finding any lone CR or LF would mean a bare break. The
    // next check requires at least one break, so a one-line file cannot pass.
    EXPECT_FALSE (raw.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line break is CR LF";
    EXPECT_TRUE (raw.contains ("\r\n"));

    const auto document = juce::JSON::parse (raw);
    auto* object = document.getDynamicObject();
    ASSERT_NE (object, nullptr);
    const auto& properties = object->getProperties();
    // Exactly three members are expected, in the order the writer adds them: samples, locks,
    // folderPath.
    ASSERT_EQ (properties.size(), 3);
    EXPECT_EQ (properties.getName (0).toString(), "samples");
    EXPECT_EQ (properties.getName (1).toString(), "locks");
    EXPECT_EQ (properties.getName (2).toString(), "folderPath");
    ASSERT_EQ (document["samples"].size(), 12);
    ASSERT_EQ (document["locks"].size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        // Every sample entry, the empty one included, must be a string, and every lock a JSON
        // boolean.
        EXPECT_TRUE (document["samples"][i].isString());
        EXPECT_EQ (document["samples"][i].toString(), kit.samples[i]);
        EXPECT_TRUE (document["locks"][i].isBool());
        EXPECT_EQ ((bool) document["locks"][i], kit.locks[i]);
    }
    EXPECT_EQ (document["folderPath"].toString(), kit.folderPath);
}

// tests/fixtures holds the kit file the plug-in wrote before any optional mode existed; with
// every mode off a kit is still written byte for byte as it was.
TEST (KitFile, WithEveryModeOffAKitIsWrittenAsEarlierVersionsWroteIt)
{
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;
    FixedKit::putInto (processor);

    // The fixture holds the exact bytes expected when no optional mode is on. Comparing whole
    // blocks catches any change in spacing, order or line breaks.
    ASSERT_TRUE (KitFile::write (temp / "fixed.json", KitApplier::capture (processor)));

    juce::MemoryBlock written;
    (temp / "fixed.json").loadFileAsData (written);
    const auto before = fixtureBytes ("kit-fixed-kit.json");
    ASSERT_GT (before.getSize(), 0u);
    EXPECT_EQ (written, before);
}

TEST (KitFile, KeepRolesIsWrittenLastOnlyWhileOnAndReadOnlyAsTrue)
{
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;
    FixedKit::putInto (processor);
    // Only keepRoles is switched on, on top of the fixed kit, so exactly one extra member should
    // appear.
    processor.keepRoles = true;

    const auto kit = KitApplier::capture (processor);
    ASSERT_TRUE (KitFile::write (temp / "roles.json", kit));
    const auto document = juce::JSON::parse (temp / "roles.json");
    const auto& properties = document.getDynamicObject()->getProperties();
    // The three base members are followed by keepRoles, fourth and last, written as JSON true.
    ASSERT_EQ (properties.size(), 4);
    EXPECT_EQ (properties.getName (3).toString(), "keepRoles");
    EXPECT_TRUE (properties.getValueAt (3).isBool() && (bool) properties.getValueAt (3));

    const auto text = (temp / "roles.json").loadFileAsString();
    // The fixture text up to its last double quote must be a prefix of this file, so the base
    // members are unchanged and keepRoles only follows them.
    EXPECT_TRUE (text.startsWith (fixtureBytes ("kit-fixed-kit.json").toString().upToLastOccurrenceOf ("\"", true, false)))
        << "the older members come first, as before";

    const auto read = KitFile::read (temp / "roles.json");
    ASSERT_TRUE (read.has_value());
    EXPECT_TRUE (read->keepRoles);

    // Only a JSON true turns keepRoles on. false, the number 1, the string "true" and a missing
    // member all leave it off, while every text still parses as a kit.
    struct Case { const char* text; bool keepRoles; };
    for (const auto& c : { Case { R"({"keepRoles":true})", true }, Case { R"({"keepRoles":false})", false },
                           Case { R"({"keepRoles":1})", false }, Case { R"({"keepRoles":"true"})", false },
                           Case { R"({})", false } })
    {
        const auto parsed = KitFile::parse (c.text);
        ASSERT_TRUE (parsed.has_value()) << c.text;
        EXPECT_EQ (parsed->keepRoles, c.keepRoles) << c.text;
    }
}

// A kit with no pad data sets only the mode: the pads keep what the library load put there.
TEST (KitApplier, AKitSetsItsKeepRolesModeAndDealsNoPad)
{
    TestAudio::TempFolder temp;
    const auto library = TestAudio::writeRoleLibrary (temp / "Library", 6);
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (library);
    const auto before = processor.samplePaths;

    KitData kit;
    kit.folderPath = library.getFullPathName();
    kit.keepRoles = true; // no pad data: the pads stay as they are
    KitApplier::apply (processor, kit);
    EXPECT_TRUE (processor.keepRoles);
    EXPECT_EQ (processor.samplePaths, before);

    KitApplier::apply (processor, KitData {});
    EXPECT_FALSE (processor.keepRoles) << "a kit without the mode turns it off";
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
    // Traces: one lock for three samples gives true, false, false. Thirteen samples keep the first
    // twelve, and an empty locks array then gives twelve false locks. Among wrong element types, 7
    // becomes "7", null becomes an empty path, and lock 1 counts as true while 0 and "x" count as
    // false. A samples member that is not an array, or a missing locks array, gives no pad data,
    // yet folderPath is still read.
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
    // within is maxNesting − 1 open brackets and as many closing ones. Inside the top-level object
    // that is exactly maxNesting levels, and one more bracket goes over.
    const auto within = juce::String::repeatedString ("[", KitFile::maxNesting - 1) + juce::String::repeatedString ("]", KitFile::maxNesting - 1);
    // "{}" plus maxFileBytes spaces is two bytes over the bound. Dropping two spaces leaves
    // exactly maxFileBytes, which is accepted.
    const auto padding = juce::String::repeatedString (" ", (int) KitFile::maxFileBytes);

    struct Case { const char* name; juce::String text; bool accepted; };
    // The million-bracket texts must be refused, not parsed until the stack runs out. Brackets
    // inside a quoted string of either kind do not count, an escaped quote does not end a string,
    // and a quote of the other kind inside a string opens nothing.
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

    // A missing path and a folder both give no kit rather than failing in some other way.
    EXPECT_FALSE (KitFile::read (temp / "missing.json").has_value());
    EXPECT_FALSE (KitFile::read (temp.get()).has_value()) << "a folder";
}

TEST (KitApplier, UsesOnlyAbsolutePathsFromAKit)
{
    TestAudio::TempFolder temp;
    const auto folder = TestAudio::writeSampleFolder (temp / "Drums", 4).folder;
    const auto sample = folder.getChildFile ("one/hit0.wav");
    const auto relative = sample.getRelativePathFrom (juce::File::getCurrentWorkingDirectory());

    // Relative, ~-based, bare and empty paths all map to the default juce::File, so no kit path is
    // resolved against the working directory or home.
    for (const auto& path : { relative, juce::String ("~/x.wav"), juce::String ("one/hit0.wav"), juce::String() })
        EXPECT_EQ (KitApplier::absoluteFile (path), juce::File()) << path;
    EXPECT_EQ (KitApplier::absoluteFile (sample.getFullPathName()), sample);

    KitData kit;
    // The folder is given as a relative path, so apply loads no folder and returns the default
    // File.
    kit.folderPath = folder.getRelativePathFrom (juce::File::getCurrentWorkingDirectory());
    kit.hasPadData = true;
    kit.samples = { relative, sample.getFullPathName() };
    kit.locks.addArray ({ true, false });

    PellowickAudioProcessor processor;
    EXPECT_EQ (KitApplier::apply (processor, kit), juce::File());
    EXPECT_FALSE (processor.folderLoaded);
    // Pad 0's relative path is dropped to empty, while pad 1's absolute path is kept.
    EXPECT_EQ (processor.samplePaths[0], juce::String());
    EXPECT_EQ (processor.samplePaths[1], sample.getFullPathName());
    EXPECT_TRUE (processor.padLocked[0]) << "the lock still applies to a pad whose path is unusable";
}

TEST (KitFile, AWriteThatFailsPartWayLeavesTheOldKitWholeAndNoTemporaryFile)
{
    TestAudio::TempFolder temp;
    const auto kitFile = temp / "Rock.json";
    KitData old;
    old.folderPath = "/samples/Rock";
    old.hasPadData = true;
    for (int i = 0; i < 12; ++i)
    {
        old.samples.add ("/samples/Rock/k" + juce::String (i) + ".wav");
        old.locks.add (false);
    }
    ASSERT_TRUE (KitFile::write (kitFile, old));
    const auto oldText = kitFile.loadFileAsString();

    // bigger differs only in a long folder path, making its JSON over 400 bytes, twice the
    // 200-byte file limit the child gets.
    auto bigger = old;
    bigger.folderPath = "/samples/" + juce::String::repeatedString ("Long Folder Name/", 20);
    ASSERT_GT (KitFile::toJson (bigger).length(), 400);

    // A child process whose files cannot grow past 200 bytes (a full disk, a quota) saves.
    const auto child = fork();
    ASSERT_GE (child, 0);
    // The save runs in a forked child, so the file-size limit and the ignored signal never touch
    // the test process.
    if (child == 0)
    {
        std::signal (SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of killing
        const rlimit limit { 200, 200 };
        setrlimit (RLIMIT_FSIZE, &limit);
        // Exit 0 means write returned false, which is what the parent expects; exit 1 means it
        // claimed success.
        _exit (KitFile::write (kitFile, bigger) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0) << "the failed save reports its failure";

    EXPECT_EQ (kitFile.loadFileAsString(), oldText) << "the old kit is untouched";
    // One entry when hidden files are skipped and still one when they are counted, so no hidden
    // leftover sits beside the kit.
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file is left";
}

TEST (KitFile, ReadsNothingButRegularFilesAndNeverBlocksOnAFifo)
{
    TestAudio::TempFolder temp;
    const auto fifo = temp / "x.json";
    // The named pipe has no writer, and a plain open for reading would wait for one. The read must
    // return no kit at once instead.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_FALSE (KitFile::read (fifo).has_value()) << "returns at once, with no kit";
}

TEST (KitApplier, APickedKitPutsExactlyItsOwnFilesOnThePadsWithoutADeal)
{
    TestAudio::TempFolder temp;
    const auto library = TestAudio::writeSampleFolder (temp / "Library", 30);
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (library.folder); // every pad holds a random sample

    // A 16-byte file that exists in the folder but does not load as audio.
    const auto broken = TestAudio::writeBytes (library.folder / "Broken Kick.wav", "RIFF????WAVEjunk", 16);
    KitData kit;
    kit.folderPath = library.folder.getFullPathName();
    kit.hasPadData = true;
    // Pad 0 gets the broken file, pad 1 a path never written, and pad 2 a real sample. The
    // remaining pads get empty paths, so all twelve entries are given.
    kit.samples = { broken.getFullPathName(), (library.folder / "Gone Snare.wav").getFullPathName(), library.paths[7] };
    for (int i = kit.samples.size(); i < 12; ++i)
        kit.samples.add ({});
    for (int i = 0; i < 12; ++i)
        kit.locks.add (i == 1);

    KitApplier::apply (processor, kit);

    struct Expected { const char* what; juce::String path, name; bool sounds, missing; };
    const Expected expected[] = {
        { "a file that does not load", broken.getFullPathName(), "Broken Kick", false, false },
        { "a file that is gone", kit.samples[1], "Gone Snare", false, true },
        { "a file that loads", library.paths[7], "hit7", true, false },
        { "a pad the kit left empty", {}, {}, false, false },
    };
    for (size_t i = 0; i < 12; ++i)
    {
        // jmin(i, 3) makes pads 3 to 11 share the last expectation, an empty pad.
        const auto& e = expected[juce::jmin (i, (size_t) 3)];
        SCOPED_TRACE (juce::String (e.what) + ", pad " + juce::String ((int) i));
        EXPECT_EQ (processor.samplePaths[i], e.path);
        EXPECT_EQ (processor.sampleNames[i], e.name);
        // Only pad 2 has length. Pads whose file fails or is absent stay silent rather than being
        // filled from the folder.
        EXPECT_EQ (processor.padLengths[(int) i] > 0, e.sounds) << "nothing random plays";
        // Only the vanished file counts as missing; the broken file exists, so it is silent but
        // not missing.
        EXPECT_EQ (processor.missingSamples.isMissing ((int) i), e.missing);
        EXPECT_EQ (processor.padLocked[i], i == 1);
    }
    EXPECT_EQ (KitApplier::capture (processor).samples, kit.samples) << "saving again writes the kit as it was";
}

// Deal by Role, Match Levels and pad roles: written after the older members only while on or
// changed, read back, and a kit without them (any older kit) sets the defaults again. An
// older build ignores members it does not know, so it still reads such a kit whole.
TEST (KitFile, RoleModesAndPadRolesAreWrittenOnlyWhenUsedAndReadBack)
{
    TestAudio::TempFolder temp;
    PellowickAudioProcessor processor;
    FixedKit::putInto (processor);
    processor.dealByRole = true;
    processor.matchLevels = true;
    // Pad 1 gets ride and pad 3 gets no role, which is written as "any". The other pads keep their
    // defaults, as the expected array shows.
    processor.setPadRole (1, Role::ride);
    processor.setPadRole (3, std::nullopt);

    ASSERT_TRUE (KitFile::write (temp / "roles.json", KitApplier::capture (processor)));
    const auto document = juce::JSON::parse (temp / "roles.json");
    const auto& properties = document.getDynamicObject()->getProperties();
    // Six members: the three base ones, then dealByRole, matchLevels and padRoles in that order.
    ASSERT_EQ (properties.size(), 6);
    EXPECT_EQ (properties.getName (3).toString(), "dealByRole");
    EXPECT_EQ (properties.getName (4).toString(), "matchLevels");
    EXPECT_EQ (properties.getName (5).toString(), "padRoles");
    EXPECT_EQ (juce::JSON::toString (properties.getValueAt (5), true),
               R"(["kick", "ride", "snare", "any", "snare", "tom", "closed hat", "tom", "closed hat", "tom", "open hat", "tom"])");
    EXPECT_TRUE ((temp / "roles.json").loadFileAsString()
                     .startsWith (fixtureBytes ("kit-fixed-kit.json").toString().upToLastOccurrenceOf ("\"", true, false)));

    PellowickAudioProcessor other;
    const auto read = KitFile::read (temp / "roles.json");
    ASSERT_TRUE (read.has_value());
    KitApplier::apply (other, *read);
    EXPECT_TRUE (other.dealByRole);
    EXPECT_TRUE (other.matchLevels);
    // The role map applied to a fresh processor equals the one set, both the ride pad and the
    // "any" pad included.
    EXPECT_EQ (other.padRoleMap(), processor.padRoleMap());

    // The older kit sets everything back; an entry that names no role keeps the default there.
    KitApplier::apply (other, *KitFile::read (fixtureFile ("kit-fixed-kit.json")));
    EXPECT_FALSE (other.dealByRole);
    EXPECT_FALSE (other.matchLevels);
    EXPECT_TRUE (PadRoles::isDefault (other.padRoleMap()));
    // dealByRole given as 1 stays off, since only true counts. In padRoles, "ride" sets pad 0,
    // while the number 3 and the unknown "banjo" leave pads 1 and 2 at their defaults.
    const auto odd = KitFile::parse (R"({"padRoles":["ride", 3, "banjo"], "dealByRole":1})");
    ASSERT_TRUE (odd.has_value());
    EXPECT_FALSE (odd->dealByRole);
    EXPECT_EQ (odd->padRoles[0], PadRoles::Choice (Role::ride));
    EXPECT_EQ (odd->padRoles[1], PadRoles::defaults()[1]);
    EXPECT_EQ (odd->padRoles[2], PadRoles::defaults()[2]);
}
