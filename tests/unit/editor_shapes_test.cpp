// The rectangle, line, selection and picking tools, the tool keys, the world map, middle-button
// panning and test play from the pointer.
#include "EditorHarness.h"

namespace {
// Looks only at the 100 by 60 tiles in the top left corner, which is enough for shapes between (2,
// 2) and (6, 5). The ID must match exactly.
int countTiles(LevelData& w, unsigned char id) {
    int n = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) n += w.get(x, y) == id;
    return n;
}
}  // namespace

using Shapes = EditorTest;

// Drags each shape over the same two corners and counts tiles before the release, after it and
// after one undo. Then a right-button drag checks where a shape ends when the pointer leaves the
// window.
TEST_F(Shapes, RectanglesAndLinesAreDrawnOnTheReleaseAsOneStep) {
    struct Case {
        const char* what;
        int tool;
        bool filled;
        // The corners span 5 by 4 tiles: 20 when filled, 14 without the 3 by 2 inside. The line
        // takes one tile for each of its 5 columns.
        int tiles;  // from (2, 2) to (6, 5)
    } cases[] = {
        {"outline", RECTANGLE_SLOT, false, 14},
        {"filled", RECTANGLE_SLOT, true, 20},
        {"line", LINE_SLOT, false, 5},
    };
    chooseSlot(2);
    for (const Case& c : cases) {
        editor->newFile();
        chooseTool(c.tool);
        // The filled setting carries over from case to case. The line case therefore finds it
        // still on and chooses its tool twice, which leaves the line tool chosen.
        if (editor->isRectFilled() != c.filled) chooseTool(c.tool);  // a second click toggles
        sf::Vector2i a = tilePixel(2, 2), b = tilePixel(6, 5);
        // Press, move and release come in separate frames so that the preview can be checked while
        // the button is down.
        frame({moved(a.x, a.y), button(true, sf::Mouse::Left, a.x, a.y)});
        frame({moved(b.x, b.y)});
        EXPECT_EQ(countTiles(world(), TILE_STONE), 0) << c.what << ": only a preview while dragging";
        EXPECT_EQ(editor->shapeTiles().size(), static_cast<std::size_t>(c.tiles)) << c.what;
        frame({button(false, sf::Mouse::Left, b.x, b.y)});
        EXPECT_EQ(countTiles(world(), TILE_STONE), c.tiles) << c.what;
        // The tile under the release belongs to the shape.
        EXPECT_EQ(world().get(6, 5), TILE_STONE) << c.what;
        menu(UNDO_ITEM);
        EXPECT_EQ(countTiles(world(), TILE_STONE), 0) << c.what << ": one undo step";
    }
    // The right button erases the shape; a drag past the window's edge stops at the last tile in sight.
    editor->newFile();
    chooseTool(FILL_SLOT);
    // The world is filled with stone first so that erased tiles stand out.
    clickTile(0, 0);
    chooseTool(RECTANGLE_SLOT);
    if (!editor->isRectFilled()) chooseTool(RECTANGLE_SLOT);
    sf::Vector2i a = tilePixel(40, 20);
    frame({moved(a.x, a.y), button(true, sf::Mouse::Right, a.x, a.y)});
    frame({moved(2000, 2000), button(false, sf::Mouse::Right, 2000, 2000)});
    // With the view at (0, 0) the last tile in sight is (44, 23), so the erased area runs from
    // (40, 20) to there. The two stones checked beyond it show that it stops exactly at that tile.
    EXPECT_EQ(world().get(44, 23), 0);
    EXPECT_EQ(world().get(40, 20), 0);
    EXPECT_EQ(world().get(45, 23), TILE_STONE) << "out of sight, untouched";
    EXPECT_EQ(world().get(44, 24), TILE_STONE);
}

// One selection is copied, pasted, undone, cut, pasted back and deleted. The counts build on each
// other, so a step moved or added changes the numbers further down.
TEST_F(Shapes, CopyCutPasteAndDeleteCarryTriggersAndSavePoints) {
    chooseSlot(2);
    clickTile(1, 1);
    clickTile(2, 2);
    chooseTool(TRIGGERS_SLOT);
    clickTile(1, 1);
    clickTile(2, 2);  // wholly inside the selection below
    // A trigger takes two clicks, one for each end. This one starts on the tile where the first
    // trigger ended.
    clickTile(2, 2);
    clickTile(10, 10);  // reaches outside
    chooseTool(SAVEPOINTS_SLOT);
    clickTile(3, 2);
    type("Camp");
    frame({key(sf::Keyboard::Return)});

    chooseTool(SELECT_SLOT);
    sf::Vector2i a = tilePixel(1, 1), b = tilePixel(3, 2);
    frame({moved(a.x, a.y), button(true, sf::Mouse::Left, a.x, a.y)});
    frame({moved(b.x, b.y), button(false, sf::Mouse::Left, b.x, b.y)});
    ASSERT_TRUE(editor->getHasSelection());
    // Both corner tiles are included: x from 1 to 3 is 3 wide, y from 1 to 2 is 2 high.
    EXPECT_EQ(editor->getSelection(), sf::IntRect(1, 1, 3, 2));
    pressCtrl(sf::Keyboard::C);
    const std::size_t steps = editor->getHistory().undoCount();
    // Two stones, two triggers and one save point. Selecting and copying add no step.
    EXPECT_EQ(steps, 5u);

    pressCtrl(sf::Keyboard::V);
    ASSERT_TRUE(editor->isPasting());
    frame({moved(tilePixel(20, 10).x, tilePixel(20, 10).y)});
    EXPECT_EQ(world().get(20, 10), 0) << "only a preview until the click";
    clickTile(20, 10);
    EXPECT_FALSE(editor->isPasting());
    EXPECT_EQ(world().get(20, 10), TILE_STONE);
    // The paste moves everything by (19, 9), the distance from (1, 1) to (20, 10), so (2, 2) lands
    // on (21, 11) and the save point on (22, 11).
    EXPECT_EQ(world().get(21, 11), TILE_STONE);
    EXPECT_EQ(world().getTriggerNumber(), 3u) << "the inside trigger came along, the other did not";
    // The pasted trigger comes after the two already there, at index 2.
    Trigger t = world().getTriggerAtPosition(2);
    EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}), (std::vector<int>{20, 10, 21, 11}));
    EXPECT_EQ(world().getSavePointNameFromPosition(22, 11), "Camp 2") << "names stay unique";
    EXPECT_EQ(editor->getHistory().undoCount(), steps + 1) << "a paste is one step";
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(20, 10), 0);
    EXPECT_EQ(world().getTriggerNumber(), 2u);
    EXPECT_EQ(world().getSavePointCount(), 1u);

    // Cut: the tiles, the inside trigger and the save point go; the trigger reaching out stays.
    chooseTool(SELECT_SLOT);
    // The original area has to be selected again because the paste moved the selection. The view
    // has not scrolled, so a and b still point at the same tiles.
    frame({moved(a.x, a.y), button(true, sf::Mouse::Left, a.x, a.y)});
    frame({moved(b.x, b.y), button(false, sf::Mouse::Left, b.x, b.y)});
    pressCtrl(sf::Keyboard::X);
    EXPECT_EQ(world().get(1, 1), 0);
    EXPECT_EQ(world().getSavePointCount(), 0u);
    ASSERT_EQ(world().getTriggerNumber(), 1u);
    EXPECT_EQ(world().getTriggerAtPosition(0).x2, 10);
    // The undone paste brought the count back to steps, and the cut adds one.
    EXPECT_EQ(editor->getHistory().undoCount(), steps + 1);
    pressCtrl(sf::Keyboard::V);
    clickTile(1, 1);
    // The cut took the first "Camp" away, so the name is free and needs no number.
    EXPECT_EQ(world().getSavePointNameFromPosition(3, 2), "Camp") << "pasted back under its own name";
    EXPECT_EQ(world().getTriggerNumber(), 2u);

    frame({key(sf::Keyboard::Delete)});
    EXPECT_EQ(world().get(2, 2), 0) << "the pasted area stays selected; Delete clears it";
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(2, 2), TILE_STONE);
    // The clipboard outlasts the paste and the delete, so there is still something to paste.
    pressCtrl(sf::Keyboard::V);
    frame({key(sf::Keyboard::Escape)});
    EXPECT_FALSE(editor->isPasting()) << "Escape drops the paste";
    EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR);
}

// The parts share one editor and build on each other: the view position left by the middle-button
// drag decides which tile Shift+Play starts from at the end.
TEST_F(Shapes, PickingKeysMapPanningAndPlayFromThePointer) {
    world().set(5, 5, TILE_STEEL + 1);  // a shaped steel tile
    world().setColor(5, 5, 9);
    world().setPlayerStart(1, 1);
    frame({moved(tilePixel(5, 5).x, tilePixel(5, 5).y), key(sf::Keyboard::I)});
    // The shape is dropped on picking: the slot gets plain TILE_STEEL, with the colour kept beside
    // it.
    EXPECT_EQ(editor->getHotbarSlot(0).tile, TILE_STEEL);
    EXPECT_EQ(editor->getHotbarSlot(0).colour, 9);
    chooseSlot(3);
    // Ctrl must be down before the click. Otherwise the right button would erase.
    frame({key(sf::Keyboard::LControl)});
    click(tilePixel(1, 1), sf::Mouse::Right);
    frame({key(sf::Keyboard::LControl, false)});
    EXPECT_EQ(editor->getHotbarSlot(3).tile, TILE_PLAYER) << "Ctrl and the right button pick";
    EXPECT_EQ(world().getPlayerStart(), sf::Vector2i(1, 1)) << "and erase nothing";

    struct KeyCase {
        sf::Keyboard::Key key;
        unsigned char tool;
    } keys[] = {{sf::Keyboard::F, TOOL_FILL}, {sf::Keyboard::R, TOOL_RECTANGLE}, {sf::Keyboard::L, TOOL_LINE},
                {sf::Keyboard::S, TOOL_SELECT}, {sf::Keyboard::T, TOOL_TRIGGERS}, {sf::Keyboard::P, TOOL_PENCIL}};
    for (const KeyCase& k : keys) {
        frame({key(k.key)});
        // Each key is released before the next is pressed, so no two are held together. The last
        // entry brings back the pencil.
        frame({key(k.key, false)});
        EXPECT_EQ(editor->getCurrentTool(), k.tool) << k.key;
    }
    frame({key(sf::Keyboard::H)});
    EXPECT_FALSE(editor->viewNumbersShown());

    // The map: a click centres the view on that tile as far as the edges allow.
    menu(MAP_ITEM);
    ASSERT_EQ(editor->getModal(), Editor::MODAL_MAP);
    const sf::FloatRect area = Editor::mapArea();
    // Pixels per tile, used for both directions.
    const float scale = area.width / LevelData::WIDTH;
    click({static_cast<int>(area.left + 500 * scale), static_cast<int>(area.top + 300 * scale)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    sf::Vector2i s = editor->getScroll();
    // The view shows 45 by 24 tiles, so centring takes off 22 and 12. Rounding the click to whole
    // pixels can shift the tile, hence the tolerance of 2.
    EXPECT_NEAR(s.x, 500 - 22, 2);
    EXPECT_NEAR(s.y, 300 - 12, 2);
    frame({key(sf::Keyboard::M)});
    click({static_cast<int>(area.left + 2), static_cast<int>(area.top + 2)});
    // Centring on a tile this near the corner would need a negative position, so the view stops at
    // 0.
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(0, 0));

    // Middle-button drag: the world follows the pointer, tile by tile, and stops at the edge.
    scrollToChunk(2, 2);
    sf::Vector2i p{400, 400};
    frame({moved(p.x, p.y), button(true, sf::Mouse::Middle, p.x, p.y)});
    frame({moved(p.x - 80, p.y - 32)});
    // The view starts at chunk (2, 2), which is tile (30, 16). At 16 pixels a tile, 80 pixels left
    // and 32 up move it on by 5 and 2.
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(30 + 5, 16 + 2));
    frame({moved(p.x + 2000, p.y), button(false, sf::Mouse::Middle, p.x + 2000, p.y)});
    // The distance counts from where the button went down: 2000 pixels are 125 tiles, which would
    // give x = -95, so it stops at 0. The pointer is back at its first height, so y is 16 again.
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(0, 16));

    // Shift+Play starts the hero at the tile last under the pointer; the world keeps its start.
    frame({moved(tilePixel(7, 3).x, tilePixel(7, 3).y)});
    frame({key(sf::Keyboard::LShift)});
    menu(PLAY_ITEM);
    ASSERT_TRUE(obtainLevelFromData);
    // Row 3 on screen is row 19 of the world, as the view is scrolled down by 16.
    EXPECT_EQ(levelPointerToUse->getPlayerStart(), sf::Vector2i(7, 19));
    LevelData* handed = levelPointerToUse;
    editor->end();
    // Play switched the state to the game, so the test sets it back before it starts the editor
    // again.
    PROGRAM_STATE = STATE_EDITOR;
    editor->start(App);
    ASSERT_EQ(editor->world(), handed);
    EXPECT_EQ(world().getPlayerStart(), sf::Vector2i(1, 1));
}
