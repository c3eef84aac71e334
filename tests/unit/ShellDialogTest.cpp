// Answer logic of the editor's alerts and file panels (the windows around them need a person).
#include <fstream>

#include <SFML/Window/Keyboard.hpp>

#include "ShellTestSupport.h"
#include "app/RunOptions.h"
#include "platform/GlobalFunctions.h"

// Buttons are numbered from 0 in the order given, and the second constructor argument is the one
// that stands for cancelling, so Escape gives 2 here even after Right has moved the selection to
// 1.
TEST(AlertAnswers, KeysClicksAndClosing) {
    using K = sf::Keyboard;
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> keys;  // key code, shift
        int answer;
    } cases[] = {
        {"Return takes the default", {{K::Return, false}}, 0},
        {"Right then Return", {{K::Right, false}, {K::Return, false}}, 1},
        {"Tab wraps around", {{K::Tab, false}, {K::Tab, false}, {K::Tab, false}, {K::Space, false}}, 0},
        {"Shift+Tab goes back", {{K::Tab, true}, {K::Return, false}}, 2},
        {"Escape cancels", {{K::Right, false}, {K::Escape, false}}, 2},
    };
    for (const Case& c : cases) {
        AlertModel alert({"Yes", "No", "Cancel"}, 2);
        bool done = false;
        // Each key overwrites done, so only the last key of a case has to finish the alert.
        for (auto [code, shift] : c.keys) done = alert.pressKey(code, shift);
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(alert.answer(), c.answer) << c.what;
    }
    // An unrelated key and a click on button 5 of a two-button alert leave it open, while closing
    // it answers with the cancel button, 1.
    AlertModel alert({"Yes", "No"}, 1);
    EXPECT_FALSE(alert.pressKey(K::A, false));
    EXPECT_FALSE(alert.click(5));
    EXPECT_TRUE(alert.close());
    EXPECT_EQ(alert.answer(), 1);
}

TEST(AlertAnswers, HeadlessDialogsAnswerAsCancelled) {
    // The option is global, so its value is put back at the end for the tests that follow.
    bool headless = runOptions.headless;
    runOptions.headless = true;
    EXPECT_FALSE(crossPlatformYesNo("Really?"));
    // This function reports cancelling as 0, unlike AlertModel, which reports the index of the
    // cancel button.
    EXPECT_EQ(crossPlatformYesNoCancel("Save first?"), 0);
    FileDialogResult open = crossPlatformOpen("Data files", "dat");
    EXPECT_TRUE(open.cancelled);
    EXPECT_EQ(open.path, "");
    runOptions.headless = headless;
}

using FilePanel = ShellTest;

TEST_F(FilePanel, ListsFoldersThenMatchingFilesAndWalksFolders) {
    std::filesystem::create_directories(dataPath("w/inner"));
    for (const char* f : {"b.dat", "a.dat", "notes.txt", "w/c.dat"}) {
        std::ofstream(dataPath(f)) << "x";
    }
    FilePanelModel panel(dataDir, "dat", false);
    // The list puts the parent first, then folders, then matching files in name order, although
    // b.dat was created first; notes.txt is left out.
    EXPECT_EQ(panel.entries(), (std::vector<std::string>{"../", "w/", "a.dat", "b.dat"}));
    panel.moveSelection(2);  // from no selection past ".." to w/
    // Confirming a folder enters it and refills the list, so the panel stays open and returns
    // false.
    EXPECT_FALSE(panel.confirm());
    EXPECT_EQ(panel.folder(), dataPath("w"));
    EXPECT_EQ(panel.entries(), (std::vector<std::string>{"../", "inner/", "c.dat"}));
    panel.moveSelection(10);  // clamped to the last entry
    EXPECT_EQ(panel.name(), "c.dat");
    ASSERT_TRUE(panel.confirm());
    EXPECT_FALSE(panel.result().cancelled);
    EXPECT_EQ(panel.result().path, dataPath("w/c.dat"));
}

TEST_F(FilePanel, NamesAreCheckedAndSavingAddsTheExtension) {
    FilePanelModel open(dataDir, "dat", false);
    // The cast keeps a negative char from becoming a huge character code.
    for (char c : std::string("ghost.dat")) open.typeCharacter(static_cast<unsigned char>(c));
    EXPECT_FALSE(open.confirm());  // opening needs an existing file
    EXPECT_FALSE(open.problem().empty());

    FilePanelModel save(dataDir, "dat", true);
    EXPECT_FALSE(save.confirm());  // no name yet
    const unsigned int typed[] = {'.', '.', '/', '\n', 'c', 'a', 's', 't', 0xE9u, 'l', 'e'};
    for (unsigned int c : typed) {
        save.typeCharacter(c);
    }
    EXPECT_EQ(save.name(), "..cast\xC3\xA9le");  // separators and control characters refused
    save.erase();
    save.erase();
    save.erase();  // removes the two-byte character whole
    EXPECT_EQ(save.name(), "..cast");
    ASSERT_TRUE(save.confirm());
    // The leading dots do not count as an extension, so .dat is still added.
    EXPECT_EQ(save.result().path, dataPath("..cast.dat"));
    // Cancelling wins even after a successful confirm and empties the path.
    save.cancel();
    EXPECT_TRUE(save.result().cancelled);
    EXPECT_EQ(save.result().path, "");
}
