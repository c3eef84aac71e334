// The logic of the editor's file panel: a path field over a folder listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Dialogs.h"

namespace fs = std::filesystem;

class PathPanel : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::string(QV_TEST_TMP) + "/editor/PathPanel." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root + "/levels/old");
        for (const char* f : {"levels/b.dat", "levels/a.dat", "levels/notes.txt", "levels/old/c.dat"}) {
            std::ofstream(root + "/" + f) << "x";
        }
    }
    void type(PathPanelModel& panel, const std::string& s) {
        for (unsigned char c : s) panel.typeCharacter(c);
    }
    std::string root;
};

TEST_F(PathPanel, ListsTheFolderAndChoosesByClickOrSelection) {
    PathPanelModel open(root + "/levels", "dat", false);
    EXPECT_EQ(open.path(), root + "/levels/");
    EXPECT_EQ(open.entries(), (std::vector<std::string>{"../", "old/", "a.dat", "b.dat"}));
    EXPECT_FALSE(open.choose(1));  // a folder is entered
    EXPECT_EQ(open.folder(), root + "/levels/old/");
    EXPECT_EQ(open.entries(), (std::vector<std::string>{"../", "c.dat"}));
    EXPECT_FALSE(open.choose(0));
    EXPECT_EQ(open.folder(), root + "/levels/");
    ASSERT_TRUE(open.choose(3));  // a file is taken at once
    EXPECT_FALSE(open.result().cancelled);
    EXPECT_EQ(open.result().path, root + "/levels/b.dat");

    PathPanelModel keys(root + "/levels", "dat", false);
    keys.moveSelection(3);  // from no selection to a.dat
    EXPECT_EQ(keys.path(), root + "/levels/a.dat");
    ASSERT_TRUE(keys.confirm());
    EXPECT_EQ(keys.result().path, root + "/levels/a.dat");
    keys.cancel();
    EXPECT_TRUE(keys.result().cancelled);
    EXPECT_EQ(keys.result().path, "");
}

TEST_F(PathPanel, TypedPathsAreCheckedAndSavingAddsTheExtension) {
    struct Case {
        bool saving;
        const char* typed;  // appended to the folder's path
        bool answered;
        const char* path;   // relative to root, when answered
    } cases[] = {
        {true, "mine", true, "/levels/mine.dat"},
        {true, "mine.dat", true, "/levels/mine.dat"},
        {true, "old/deep", true, "/levels/old/deep.dat"},
        {true, "missing/deep", false, ""},
        {true, "", false, ""},
        {false, "ghost.dat", false, ""},
        {false, "old/c.dat", true, "/levels/old/c.dat"},
    };
    for (const Case& c : cases) {
        PathPanelModel panel(root + "/levels", "dat", c.saving);
        type(panel, c.typed);
        EXPECT_EQ(panel.confirm(), c.answered) << c.typed;
        if (c.answered) {
            EXPECT_EQ(panel.result().path, root + c.path) << c.typed;
        } else {
            EXPECT_TRUE(panel.result().cancelled) << c.typed;
            // An empty name leaves the field on the folder, which Return just lists again.
            EXPECT_EQ(panel.problem().empty(), *c.typed == '\0') << c.typed;
        }
    }
    // A typed folder name with a separator lists that folder; Return on a folder enters it.
    PathPanelModel panel(root + "/levels", "dat", true);
    type(panel, "old/");
    EXPECT_EQ(panel.entries(), (std::vector<std::string>{"../", "c.dat"}));
    panel.erase();
    EXPECT_FALSE(panel.confirm());
    EXPECT_EQ(panel.path(), root + "/levels/old/");
    // Control characters are refused; erasing takes a whole UTF-8 character.
    const unsigned int typed[] = {'\n', 'x', 0xE9u};
    for (unsigned int c : typed) panel.typeCharacter(c);
    EXPECT_EQ(panel.path(), root + "/levels/old/x\xC3\xA9");
    panel.erase();
    EXPECT_EQ(panel.path(), root + "/levels/old/x");
}
