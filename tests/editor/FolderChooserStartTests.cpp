// Where the folder chooser opens: the last folder, else the installed demo kit, found the XDG way.

#include "editor/FolderChooserStart.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
/** Sets (or, given nothing, unsets) an environment variable for one test. */
class ScopedVariable
{
public:
    // Keeps any current value before applying the new one, so the destructor can restore it, or
    // unset the variable if it was unset.
    ScopedVariable (const char* nameIn, std::optional<juce::String> value) : name (nameIn)
    {
        if (const auto* old = std::getenv (name))
            previous = juce::String (old);
        apply (value);
    }
    ~ScopedVariable() { apply (previous); }

private:
    void apply (const std::optional<juce::String>& value)
    {
        // POSIX setenv with overwrite 1 replaces an existing value, and unsetenv removes it.
        if (value.has_value())
            setenv (name, value->toRawUTF8(), 1);
        else
            unsetenv (name);
    }

    // Holds the caller's pointer, so the name must outlive the object. Every caller passes a
    // string literal.
    const char* name;
    std::optional<juce::String> previous;
};

/** A scratch home and two system data folders, any of which may hold a demo kit. */
struct DataFolders
{
    TestAudio::TempFolder root;
    juce::File home = root / "home";
    juce::File localShare = root / "usr/local/share";
    juce::File share = root / "usr/share";

    // The per-user kit is under "Zorvik/Demo Kit" and the system kit under lowercase "zorvik/Demo
    // Kit". The tests expect exactly these paths.
    juce::File perUserKit (const juce::File& dataHome) const { return dataHome / "Zorvik/Demo Kit"; }
    static juce::File systemKit (const juce::File& dataDir) { return dataDir / "zorvik/Demo Kit"; }
    // A colon-separated list with local share first, which is why that folder wins in "the first
    // data folder wins".
    juce::String dataDirs() const { return localShare.getFullPathName() + ":" + share.getFullPathName(); }

    static juce::File make (const juce::File& folder)
    {
        folder.createDirectory();
        return folder;
    }
};

TEST (FolderChooserStart, OpensAtTheLastFolderWhileItExists)
{
    DataFolders data;
    ScopedVariable home ("HOME", data.home.getFullPathName());
    // With XDG_DATA_HOME unset, the data home falls back to HOME/.local/share, which is where the
    // demo kit is made below.
    ScopedVariable dataHome ("XDG_DATA_HOME", std::nullopt);
    ScopedVariable dataDirs ("XDG_DATA_DIRS", data.dataDirs());
    const auto demo = DataFolders::make (data.perUserKit (data.home / ".local/share"));
    const auto last = DataFolders::make (data.root / "my samples/808");

    EXPECT_EQ (FolderChooserStart::forLastFolder (last), last);

    // Once the last folder is deleted, the chooser falls back to the demo kit.
    last.deleteRecursively();
    EXPECT_EQ (FolderChooserStart::forLastFolder (last), demo) << "a folder that has gone since";
    EXPECT_EQ (FolderChooserStart::forLastFolder ({}), demo) << "nothing loaded yet";
    // This path was never created, so it is no existing folder and the demo kit is used.
    EXPECT_EQ (FolderChooserStart::forLastFolder (data.root / "a file.wav"), demo);
}

TEST (FolderChooserStart, FindsTheDemoKitPerUserFirstThenInTheSystemDataFolders)
{
    DataFolders data;
    ScopedVariable home ("HOME", data.home.getFullPathName());
    const auto customHome = data.root / "custom data";
    const auto none = juce::File();

    struct Case
    {
        const char* what;
        std::optional<juce::String> dataHome, dataDirs;
        std::vector<juce::File> kits;          // folders made
        std::vector<juce::File> plainFiles;    // files made where a kit could be
        juce::File expected;
    };
    // Each expected result is the first existing directory in this order: an absolute
    // XDG_DATA_HOME or else HOME/.local/share, then each absolute XDG_DATA_DIRS entry in turn.
    const std::vector<Case> cases {
        { "no demo kit anywhere", std::nullopt, data.dataDirs(), {}, {}, none },
        { "per user, default data home", std::nullopt, data.dataDirs(),
          { data.perUserKit (data.home / ".local/share"), DataFolders::systemKit (data.share) },
          {}, data.perUserKit (data.home / ".local/share") },
        { "per user, XDG_DATA_HOME", customHome.getFullPathName(), data.dataDirs(),
          { data.perUserKit (customHome), data.perUserKit (data.home / ".local/share") }, {}, data.perUserKit (customHome) },
        { "a relative XDG_DATA_HOME is ignored", juce::String ("relative/data"), data.dataDirs(),
          { data.perUserKit (data.home / ".local/share") }, {}, data.perUserKit (data.home / ".local/share") },
        { "the package's, under the last data folder", std::nullopt, data.dataDirs(),
          { DataFolders::systemKit (data.share) }, {}, DataFolders::systemKit (data.share) },
        { "the first data folder wins", std::nullopt, data.dataDirs(),
          { DataFolders::systemKit (data.share), DataFolders::systemKit (data.localShare) },
          {}, DataFolders::systemKit (data.localShare) },
        { "relative entries of XDG_DATA_DIRS are skipped", std::nullopt,
          "relative/share:" + data.share.getFullPathName(),
          { DataFolders::systemKit (data.share) }, {}, DataFolders::systemKit (data.share) },
        { "a file where the per-user kit would be", std::nullopt, data.dataDirs(), { DataFolders::systemKit (data.share) },
          { data.perUserKit (data.home / ".local/share") }, DataFolders::systemKit (data.share) },
    };

    for (const auto& c : cases)
    {
        // Declared inside the loop, so both variables are restored at the end of each case.
        ScopedVariable dataHome ("XDG_DATA_HOME", c.dataHome);
        ScopedVariable dataDirs ("XDG_DATA_DIRS", c.dataDirs);
        // Removes every candidate folder between cases so that a kit made for one case cannot
        // answer for the next.
        for (auto dir : { data.home, data.localShare, data.share, customHome })
            dir.deleteRecursively();
        for (const auto& kit : c.kits)
            DataFolders::make (kit);
        for (const auto& file : c.plainFiles)
            TestAudio::writeBytes (file, "x", 1);

        EXPECT_EQ (FolderChooserStart::installedDemoKit(), c.expected) << c.what;
    }
}

TEST (FolderChooserStart, WithoutXdgDataDirsLooksInUsrLocalShareAndUsrShare)
{
    DataFolders data;
    ScopedVariable home ("HOME", data.home.getFullPathName());
    ScopedVariable dataHome ("XDG_DATA_HOME", std::nullopt);
    ScopedVariable dataDirs ("XDG_DATA_DIRS", std::nullopt);

    // This reads the machine's real /usr/local/share and /usr/share, so the expected value is
    // worked out the same way instead of being fixed.
    const auto found = FolderChooserStart::installedDemoKit();
    const auto expected = [] {
        for (auto dir : { "/usr/local/share", "/usr/share" })
            if (DataFolders::systemKit (juce::File (dir)).isDirectory())
                return DataFolders::systemKit (juce::File (dir));
        return juce::File();
    }();
    EXPECT_EQ (found, expected) << "this machine's own install, if it has one";
}
}
