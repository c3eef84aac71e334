// Autosave and recovery: changed work is written to the recovery file while it stays unsaved,
// the file goes when the work is saved or left, and a new editor offers to open it. The world
// checker is asked before Play and Save.
#include "EditorHarness.h"

namespace {
const char* const RECOVERY_QUESTION =
    "The editor was closed last time with changes that were not saved.\n\nOpen the recovered world?";
}

using Recovery = EditorTest;

TEST_F(Recovery, ChangedWorkIsWrittenUntilItIsSavedOrLeft) {
    const std::string recovery = Editor::recoveryPath();
    EXPECT_EQ(std::filesystem::path(recovery).parent_path().filename(), "Quorvant Data")
        << "beside the levels folder, never in it";
    editor->setAutosaveFrames(10);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(std::filesystem::exists(recovery)) << "an unchanged world writes nothing";

    chooseSlot(2);
    clickTile(3, 3);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(std::filesystem::exists(recovery));
    LevelData copy;
    ASSERT_TRUE(copy.loadFromFile(recovery));
    EXPECT_EQ(copy.get(3, 3), TILE_STONE);

    paths = {dataDir + "/saved.dat"};
    menu(SAVE_ITEM);
    EXPECT_FALSE(std::filesystem::exists(recovery)) << "saved";

    clickTile(4, 4);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(std::filesystem::exists(recovery));
    answers = {1};  // leave without saving
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(PROGRAM_STATE, STATE_ENGINE);
    EXPECT_FALSE(std::filesystem::exists(recovery)) << "left unsaved on purpose";
}

TEST_F(Recovery, ANewEditorOffersTheRecoveredWorld) {
    for (bool open : {false, true}) {
        editor->setAutosaveFrames(5);
        chooseSlot(2);
        clickTile(6, 2);
        for (int i = 0; i < 5; ++i) frame();
        ASSERT_TRUE(std::filesystem::exists(Editor::recoveryPath()));
        // The program was killed: no leaving, a fresh editor at the next start.
        editor->end();
        asked.clear();
        yesNoAnswers = {open};
        editor->start(App);
        ASSERT_EQ(asked, std::vector<std::string>{RECOVERY_QUESTION});
        EXPECT_EQ(world().get(6, 2), open ? TILE_STONE : 0);
        EXPECT_EQ(editor->isDirty(), open) << "opened as an unsaved world";
        EXPECT_EQ(editor->getFileName(), "");
        EXPECT_EQ(std::filesystem::exists(Editor::recoveryPath()), open) << "declined: removed";
        if (open) menu(NEW_ITEM), answers = {1};
    }
}

TEST_F(Recovery, TheWorldCheckerIsAskedBeforePlayAndSave) {
    // A world without a player start has a fault; "no" stops the action.
    yesNoAnswers = {false};
    menu(PLAY_ITEM);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks[0].find("the world has no player start"), std::string::npos) << checks[0];
    EXPECT_NE(checks[0].find("Play anyway?"), std::string::npos);
    EXPECT_FALSE(obtainLevelFromData);
    EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR);

    yesNoAnswers = {false};
    paths = {dataDir + "/w.dat"};
    menu(SAVEAS_ITEM);
    EXPECT_EQ(checks.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/w.dat"));
    EXPECT_EQ(editor->getFileName(), "");

    yesNoAnswers = {true};
    menu(PLAY_ITEM);
    EXPECT_TRUE(obtainLevelFromData) << "yes goes on";
    editor->end();  // the game holds the world now
}
