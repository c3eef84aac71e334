// The editor's menu bar: files with their questions, undo after saving, test play and coming
// back, leaving, and the image export in a real graphics context.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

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

// The picture drawn band by band is the one a single target of the world's size gives, and its
// file is a well-formed PNG (every chunk's CRC holds) which replaces the old file only when done.
TEST_F(Export, BandsMakeThePictureOfOneWholeTarget) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "render targets need a display";
    setHasWindow(true);
    editor->loadResources();
    // 37 x 29 tiles in every colour but 0 (those are drawn in random colours); bands of 3 rows
    // leave a last band of 2. The player start sits in a band's last row, and the triggers'
    // outlines and lines cross band edges, one of them into the last band.
    const unsigned char tiles[] = {TILE_STONE, TILE_STEEL, TILE_BRICK, TILE_WATER, TILE_SQUIGGLEFLOOR};
    for (int x = 0; x < 37; ++x)
        for (int y = 0; y < 29; ++y) {
            if ((x + 2 * y) % 7 == 0) continue;
            world().set(x, y, tiles[(x + y) % 5]);
            world().setColor(x, y, 1 + (x * 3 + y) % 15);
        }
    world().set(36, 28, TILE_STONE);
    world().setPlayerStart(10, 5);
    world().addTrigger(1, 2, 30, 3);
    world().addTrigger(20, 6, 20, 27);
    world().addTrigger(35, 28, 4, 26);
    const std::string whole = dataDir + "/whole.png", banded = dataDir + "/banded.png";
    ASSERT_TRUE(editor->renderWorldImage(whole, 1000));
    {
        std::ofstream(banded) << "an older picture";
    }
    ASSERT_TRUE(editor->startExport(banded, 3));
    bool written = false;
    ASSERT_FALSE(editor->exportStep(0, written));
    editor->cancelExport();
    EXPECT_EQ(bytesOf(banded).size(), 16u) << "a stopped export leaves the old file";
    ASSERT_TRUE(editor->renderWorldImage(banded, 3));
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    sf::Image a, b;
    ASSERT_TRUE(a.loadFromFile(whole));
    ASSERT_TRUE(b.loadFromFile(banded));
    ASSERT_EQ(a.getSize(), sf::Vector2u(37 * 8, 29 * 8));
    ASSERT_EQ(b.getSize(), a.getSize());
    int differing = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) differing += a.getPixel(x, y) != b.getPixel(x, y);
    EXPECT_EQ(differing, 0);

    const std::vector<unsigned char> png = bytesOf(banded);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<std::string> names;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t)png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        ASSERT_LE(at + 12 + length, png.size());
        const unsigned char* crcAt = &png[at + 8 + length];
        const uLong stored = (uLong)crcAt[0] << 24 | crcAt[1] << 16 | crcAt[2] << 8 | crcAt[3];
        EXPECT_EQ(crc32(0, &png[at + 4], (uInt)(4 + length)), stored) << "chunk " << names.size();
        names.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        at += 12 + length;
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "IHDR");
    EXPECT_EQ(names.back(), "IEND");
    for (std::size_t i = 1; i + 1 < names.size(); ++i) EXPECT_EQ(names[i], "IDAT");
    setHasWindow(false);
}
