// The editor's menu bar: files with their questions, undo after saving, test play and coming
// back, leaving, and the image export in a real graphics context.
#include <fstream>
#include <iterator>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "EditorHarness.h"

namespace {
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
const char* const SAVE_QUESTION = "Data has been changed. Save changes?";
}  // namespace

using Files = EditorTest;

TEST_F(Files, SaveAsksForAPathOnceAndClearsTheUndoHistory) {
    const std::string path = dataDir + "/first.dat";
    menu(SAVE_ITEM);
    paths = {path};
    clickTile(0, 0);  // the player start at (0, 0)
    EXPECT_EQ(editor->windowTitle(), "Quorvant Editor <> *");
    menu(SAVE_ITEM);
    EXPECT_EQ(asked, (std::vector<std::string>{"save dat", "save dat"}))
        << "the first Save was cancelled, the second chose a path";
    EXPECT_EQ(editor->getFileName(), path);
    EXPECT_FALSE(editor->isDirty());
    EXPECT_EQ(editor->windowTitle(), "Quorvant Editor <" + path + ">");
    std::vector<unsigned char> bytes = bytesOf(path);
    ASSERT_EQ(bytes.size(), 39u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 4, bytes.begin() + 12),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 0}));

    chooseSlot(2);
    clickTile(4, 2);
    menu(SAVE_ITEM);
    EXPECT_EQ(asked.size(), 2u) << "a second Save writes without a panel";
    EXPECT_EQ(bytesOf(path).size(), 20u + 2 * 5 * 3 + 4 + 8 + 1 + 4);
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(4, 2), TILE_STONE) << "the history went with the save";
    EXPECT_FALSE(editor->isDirty());
}

TEST_F(Files, AskingToSaveBeforeNewAndOpen) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<std::string> paths;
        bool emptied;           // New went ahead
        bool savedToFile;       // the changed world was written first
    } cases[] = {
        {"cancel", {0}, {}, false, false},
        {"no", {1}, {}, true, false},
        {"yes, then the save panel is cancelled", {2}, {""}, false, false},
        {"yes, then a path", {2}, {"kept.dat"}, true, true},
    };
    for (const Case& c : cases) {
        editor->newFile();
        std::filesystem::remove(dataDir + "/kept.dat");
        answers.assign(c.answers.begin(), c.answers.end());
        paths.clear();
        for (const std::string& p : c.paths) paths.push_back(p.empty() ? p : dataDir + "/" + p);
        asked.clear();
        chooseSlot(2);
        clickTile(1, 1);
        menu(NEW_ITEM);
        EXPECT_EQ(asked.front(), SAVE_QUESTION) << c.what;
        EXPECT_EQ(world().get(1, 1) == 0, c.emptied) << c.what;
        EXPECT_EQ(std::filesystem::exists(dataDir + "/kept.dat"), c.savedToFile) << c.what;
        if (c.emptied) {
            EXPECT_EQ(editor->getFileName(), "") << c.what;
            EXPECT_FALSE(editor->isDirty()) << c.what;
        }
    }
    asked.clear();
    menu(NEW_ITEM);
    EXPECT_TRUE(asked.empty()) << "an unchanged world asks nothing";

    // Open: a file that fails to load leaves the world and its name alone.
    const std::string good = dataDir + "/good.dat";
    world().set(3, 3, TILE_BRICK);
    world().saveToFile(good);
    paths = {good};
    menu(OPEN_ITEM);
    EXPECT_EQ(editor->getFileName(), good);
    world().set(2, 2, TILE_STONE);
    paths = {dataDir + "/missing.dat"};
    answers = {1};
    clickTile(9, 9);  // a change, answered "no" below
    menu(OPEN_ITEM);
    EXPECT_EQ(editor->getFileName(), good);
    EXPECT_EQ(editor->windowTitle(), "Quorvant Editor <" + good + "> *");
    EXPECT_EQ(world().get(2, 2), TILE_STONE);
}

TEST_F(Files, LeavingAsksFirstAndLandsInTheGame) {
    chooseSlot(2);
    clickTile(1, 1);
    answers = {0};
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR) << "cancelled";
    answers = {1};
    sf::Event close;
    close.type = sf::Event::Closed;
    frame({close});
    EXPECT_EQ(PROGRAM_STATE, STATE_ENGINE);
    EXPECT_FALSE(obtainLevelFromData);
}

using TestPlay = EditorTest;

TEST_F(TestPlay, TheWorldGoesToTheGameAndComesBackAsItWas) {
    const std::string path = dataDir + "/mine.dat";
    chooseSlot(2);
    clickTile(1, 1);
    paths = {path};
    menu(SAVEAS_ITEM);
    clickTile(2, 1);  // dirty again
    click(slotPixel(7, Editor::HOTBAR_Y), sf::Mouse::Right);
    click({8 + 24, 184 + 24});  // slot 7 now holds an orb
    world().setBackupMode(true);
    world().changeTileAt(0, 0, TILE_DOOR, 7);
    ASSERT_FALSE(world().getPriorValues().empty());

    menu(PLAY_ITEM);
    ASSERT_TRUE(obtainLevelFromData);
    ASSERT_EQ(levelPointerToUse, editor->world());
    EXPECT_EQ(PROGRAM_STATE, STATE_ENGINE);
    EXPECT_EQ(SAVEDGAMESLOT, 0xFFFFFFFFu);
    EXPECT_EQ(SAVEDGAMESTATS, 1);
    EXPECT_FALSE(levelPointerToUse->getInEditor());
    EXPECT_FALSE(levelPointerToUse->getBackupMode());
    EXPECT_TRUE(levelPointerToUse->getPriorValues().empty());
    LevelData* handed = levelPointerToUse;
    editor->end();  // keeps the handed world alive

    LevelData played = *handed;  // what the level screen does
    played.changeTileAt(1, 1, 0, 0);

    PROGRAM_STATE = STATE_EDITOR;
    editor->start(App);
    EXPECT_FALSE(obtainLevelFromData);
    ASSERT_EQ(editor->world(), handed);
    EXPECT_TRUE(world().getInEditor());
    EXPECT_EQ(world().get(1, 1), TILE_STONE);
    EXPECT_EQ(editor->getFileName(), path);
    EXPECT_TRUE(editor->isDirty());
    EXPECT_EQ(editor->getHotbarSlot(7).tile, TILE_ORB) << "the hotbar stays as it was";

    // A test play ended through the main menu (the level's SAVE+EXIT clears the hand-over flag)
    // still gives the world back when the editor is opened again.
    menu(PLAY_ITEM);
    editor->end();
    obtainLevelFromData = false;
    editor->start(App);
    EXPECT_EQ(editor->world(), handed);
    EXPECT_EQ(world().get(1, 1), TILE_STONE);

    // A fresh entry from the main menu starts over.
    editor->end();
    editor->start(App);
    EXPECT_EQ(world().get(1, 1), 0);
    EXPECT_EQ(editor->getFileName(), "");
    EXPECT_EQ(editor->getHotbarSlot(7).tile, TILE_DOOR);
}

using Export = EditorTest;

TEST_F(Export, TheWholeWorldAtOneCellPerTile) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "render targets need a display";
    setHasWindow(true);
    editor->loadResources();
    const std::string empty = dataDir + "/empty.png", drawn = dataDir + "/drawn.png";
    ASSERT_TRUE(editor->renderWorldImage(empty));
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(empty));
    EXPECT_EQ(image.getSize(), sf::Vector2u(8, 8));

    // A white stone at (4, 2) and the player start at (0, 0), scrolled away in the editor.
    world().set(4, 2, TILE_STONE);
    world().setColor(4, 2, 15);
    world().setPlayerStart(0, 0);
    world().addTrigger(0, 1, 2, 1);
    frame({key(sf::Keyboard::Right)});
    ASSERT_TRUE(editor->renderWorldImage(drawn));
    ASSERT_TRUE(image.loadFromFile(drawn));
    EXPECT_EQ(image.getSize(), sf::Vector2u(40, 24));
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile(std::string(QV_RESOURCE_DIR) + "/8bitquor.png"));
    int stonePixels = 0, matching = 0;
    for (int dx = 0; dx < 8; ++dx) {
        for (int dy = 0; dy < 8; ++dy) {
            sf::Color s = sheet.getPixel(dx, 16 + dy);
            if (s.a != 255) continue;
            ++stonePixels;
            sf::Color got = image.getPixel(32 + dx, 16 + dy);
            if (got.r == s.r && got.g == s.g && got.b == s.b) ++matching;
        }
    }
    EXPECT_GT(stonePixels, 0);
    EXPECT_EQ(matching, stonePixels) << "the stone cell, white-tinted, row 2 from the top";
    // Outlines lie just outside the ends' squares (0, 1) and (2, 1), drawn over the tiles.
    EXPECT_EQ(image.getPixel(3, 7), sf::Color(0, 255, 0)) << "the first end's outline";
    EXPECT_EQ(image.getPixel(24, 10), sf::Color(255, 0, 0)) << "the second end's outline";
    EXPECT_EQ(image.getPixel(12, 12), sf::Color(0, 255, 0)) << "the line between them";
    EXPECT_EQ(image.getPixel(39, 0), sf::Color::Black);
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(15, 0)) << "the view is given back";

    // A picture that cannot be written is said so, with the reason, never called finished.
    const std::string nowhere = dataDir + "/nofolder/x.png";
    asked.clear();
    EXPECT_FALSE(editor->renderWorldImage(nowhere));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Failed to save the image to:\n\n" + nowhere + "\n\nNo such file or directory");
    setHasWindow(false);
}
