/*
 * Checks folder lookup, the clean-up of temporary files, folder listing and small string helpers,
 * mostly against real directories. The two lookup tests hold a ScopedEnv and then add sources from
 * the weakest to the strongest, so a later expectation shows the new source winning over those
 * still set. Environment and folder overrides belong to the whole process, so they must not leak
 * into the next test. The file tests build their input under scratchDir() and check return values,
 * lists or what remains on disk.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>

#include "WorldTestFiles.h"
#include "platform/Directories.h"
#include "platform/OSX.h"

using namespace worldtest;

namespace {

// Sets or unsets environment variables for one test and puts them back afterwards; the folder
// overrides are off during the test and after it.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // because setenv may invalidate the pointer getenv returned.
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        setDocumentFolderOverride("");
        setResourceFolderOverride("");
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (const Saved& s : saved) {
            if (s.present) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
        setDocumentFolderOverride("");
        setResourceFolderOverride("");
    }

private:
    // `present` tells a variable that was unset from one that was set to an empty text. `name` is
    // not copied, so it must outlive the object; the tests pass literals.
    struct Saved {
        const char* name;
        std::string value;
        bool present;
    };
    std::vector<Saved> saved;
};

}  // namespace

TEST(Platform, DataFolderFollowsOverrideThenEnvironmentThenHome) {
    const std::string dir = scratchDir();
    const std::string home = dir + "/home", xdg = dir + "/xdg", data = dir + "/data", cli = dir + "/cli";
    // Naming the two unset variables here also records them, so the plain setenv calls further
    // down are undone at the end.
    ScopedEnv env({{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}, {"QUORVANT_DATA_HOME", nullptr}});

    // A fresh account may have no ~/.local/share yet: it is made on first use.
    EXPECT_EQ(DocumentResource("Quorvant Data"), home + "/.local/share/Quorvant Data");
    EXPECT_TRUE(DirectoryExists(home + "/.local/share"));

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(documentFolder(), home + "/.local/share");
    // The trailing slash must not be doubled: "<xdg>/" and "x" give "<xdg>/x".
    setenv("XDG_DATA_HOME", (xdg + "/").c_str(), 1);
    EXPECT_EQ(DocumentResource("x"), xdg + "/x");
    setenv("QUORVANT_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(DocumentResource("x"), data + "/x");
    // Both variables are still set here, so this shows the override beating them.
    setDocumentFolderOverride(cli);
    EXPECT_EQ(DocumentResource("Quorvant Data/saves"), cli + "/Quorvant Data/saves");
}

TEST(Platform, ResourceFolderFollowsOverrideThenEnvironmentThenBuildTree) {
    const std::string dir = scratchDir();
    ScopedEnv env({{"QUORVANT_RESOURCES", nullptr}});
    // The tests run from the build tree, whose resources come before an installed copy.
    EXPECT_EQ(OSXResource("8bitquor.png"), std::string(QV_BUILD_RESOURCES) + "/8bitquor.png");
    setenv("QUORVANT_RESOURCES", (dir + "/env/").c_str(), 1);
    EXPECT_EQ(BundleResource("quorvant.dat"), dir + "/env/quorvant.dat");
    setResourceFolderOverride(dir + "/cli");
    EXPECT_EQ(OSXResource("a.wav"), dir + "/cli/a.wav");
}

// The removed name ends in ".tmp" and six characters, and is an hour old. "tmpNewOne" has the same
// form and is kept for its age alone; "notes.tmp" has nothing after ".tmp" and "x.tmp1234567" has
// seven characters.
TEST(Platform, RemovesOnlyStaleTemporaryFilesOfInterruptedWrites) {
    const std::string dir = scratchDir() + "/stale";
    std::filesystem::create_directories(dir);
    for (const char* name : {"w_slot1.sav.tmpAb12Cd", "w_slot1.sav.tmpNewOne", "w_slot1.sav", "notes.tmp", "x.tmp1234567"})
        writeBytes(dir + "/" + name, {1});
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The files that must survive by name are aged too, otherwise their youth could explain why
    // they are kept.
    for (const char* name : {"w_slot1.sav.tmpAb12Cd", "w_slot1.sav", "notes.tmp", "x.tmp1234567"})
        std::filesystem::last_write_time(dir + "/" + name, old);
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/w_slot1.sav.tmpAb12Cd"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/w_slot1.sav.tmpNewOne")) << "a write still in progress";
    EXPECT_TRUE(std::filesystem::exists(dir + "/w_slot1.sav"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/x.tmp1234567"));
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir + "/missing"), 0);
}

TEST(Platform, ListsFilesBelowAFolderByStem) {
    const std::string dir = scratchDir();
    std::filesystem::create_directories(dir + "/w/deeper");
    // A folder whose name fits the pattern; it must not be listed as a file, nor must the dangling
    // link made below.
    std::filesystem::create_directories(dir + "/folder.dat");
    for (const char* name : {"a.dat", "b.txt", "w/c.dat", "w/deeper/d.dat", "dat", "xdat", "castle_dat", "e.dat.bak"})
        writeBytes(dir + "/" + name, {1});
    std::filesystem::create_symlink("missing-target.dat", dir + "/broken.dat");

    // The entry already in the vector shows that the listing appends instead of replacing.
    std::vector<std::string> names = {"kept"};
    DirectoryListFilesInto(dir, &names, "dat");
    // Only "<stem>.dat": look-alikes such as "castle_dat" or "xdat" are no worlds.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a", "w/c", "w/deeper/d"}));

    std::vector<std::string> untouched;
    DirectoryListFilesInto(dir + "/missing", &untouched, "dat");
    // A regular file given as the folder is treated like a missing one: nothing is added.
    DirectoryListFilesInto(dir + "/a.dat", &untouched, "dat");
    EXPECT_TRUE(untouched.empty());
}

TEST(Platform, FolderTestsAndCreation) {
    const std::string dir = scratchDir();
    EXPECT_TRUE(DirectoryExists(dir));
    EXPECT_FALSE(DirectoryExists(dir + "/none"));
    writeBytes(dir + "/file", {1});
    EXPECT_FALSE(DirectoryExists(dir + "/file"));
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_TRUE(DirectoryCreate(dir + "/made"));
    EXPECT_TRUE(DirectoryExists(dir + "/made"));
    // False also when the folder already exists, so a caller cannot read it as "the folder is not
    // there".
    EXPECT_FALSE(DirectoryCreate(dir + "/made"));
    EXPECT_FALSE(DirectoryCreate(dir + "/no/parent"));
}

TEST(Platform, StringHelpers) {
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(sgn(3.5), 1);
    // A fraction keeps its sign: cutting -0.1 to an integer first would give 0.
    EXPECT_EQ(sgn(-0.1), -1);
    EXPECT_EQ(sgn(0.0), 0);
    EXPECT_EQ(concat("Quorvant ", "Data"), "Quorvant Data");
    EXPECT_EQ(NSStd("h\xC3\xA9"), "h\xC3\xA9");
    // Mac Roman: 0x8E is e acute, 0xA5 a bullet, 0xDB the euro sign.
    EXPECT_EQ(CFStringRefFromStdString("caf\x8E \xA5 \xDB"), "caf\xC3\xA9 \xE2\x80\xA2 \xE2\x82\xAC");
}
