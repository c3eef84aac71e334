// The editor's tools, bars and dialogs driven by window events, without a window.
#include <set>
#include <tuple>

#include "EditorHarness.h"

using Pencil = EditorTest;

TEST_F(Pencil, HoldingStillPaintsOnceAndAStrokeIsOneUndoStep) {
    chooseSlot(2);  // stone, colour 11
    sf::Vector2i p = tilePixel(3, 4);
    frame({moved(p.x, p.y), button(true, sf::Mouse::Left, p.x, p.y)});
    // Taken after the press has painted its tile, so the two idle frames below are measured
    // against a stroke already under way.
    std::size_t records = world().getUndoRecords().size();
    EXPECT_EQ(world().get(3, 4), TILE_STONE);
    EXPECT_EQ(world().getColor(3, 4), 11);
    frame();
    frame();
    EXPECT_EQ(world().getUndoRecords().size(), records) << "a still mouse paints once";
    // Each move gets its own frame while the button stays down, so one stroke spans several frames
    // and still has to end up as a single undo step.
    for (int x : {4, 5}) frame({moved(tilePixel(x, 4).x, p.y)});
    frame({button(false, sf::Mouse::Left, tilePixel(5, 4).x, p.y)});
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(world().get(x, 4), TILE_STONE) << x;
    EXPECT_TRUE(editor->isDirty());

    clickTile(9, 9);  // a second stroke
    // The first undo takes back the newer stroke alone; the second removes all three tiles of the
    // older one together.
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(9, 9), 0);
    EXPECT_EQ(world().get(5, 4), TILE_STONE);
    menu(UNDO_ITEM);
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(world().get(x, 4), 0) << x;
}

TEST_F(Pencil, SpecialTilesAndShiftBits) {
    clickTile(7, 2);  // slot 0: the player start
    EXPECT_EQ(world().getPlayerStart(), sf::Vector2i(7, 2));
    // The start is kept as a position of its own, so the cell under it stays empty.
    EXPECT_EQ(world().get(7, 2), 0);

    chooseSlot(11);  // magma is always stored white
    clickTile(1, 1);
    EXPECT_EQ(world().get(1, 1), TILE_MAGMA);
    EXPECT_EQ(world().getColor(1, 1), 15);

    // Left Shift: the left button marks the tile as vanishing in x-ray sight, the right clears.
    frame({key(sf::Keyboard::LShift)});
    clickTile(1, 1);
    EXPECT_EQ(world().getExtraBit(1, 1, 0), 1);
    EXPECT_EQ(world().get(1, 1), TILE_MAGMA);
    clickTile(1, 1, sf::Mouse::Right);
    EXPECT_EQ(world().getExtraBit(1, 1, 0), 0);
    EXPECT_EQ(world().get(1, 1), TILE_MAGMA);
    frame({key(sf::Keyboard::LShift, false)});
    // With Shift released the same right click erases the tile instead of clearing its bit.
    clickTile(1, 1, sf::Mouse::Right);
    EXPECT_EQ(world().get(1, 1), 0);

    // Nothing is painted through the panel.
    chooseSlot(2);
    // x = 100 falls in column 6, and y = 170 is just above the first row, which has its centre at
    // 184. A press that was clamped to the nearest tile would paint (6, 0).
    frame({moved(100, 150), button(true, sf::Mouse::Left, 100, 170)});
    frame({button(false, sf::Mouse::Left, 100, 170)});
    EXPECT_EQ(world().get(6, 0), 0);
}

TEST_F(Pencil, SteelAndTubesTakeTheShapeOfTheirNeighbours) {
    chooseSlot(3);  // steel
    clickTile(20, 20);
    // Steel is stored as a different tile number for each shape: 5 alone, 6 in a horizontal run, 7
    // in a vertical one. Placing a tile also changes its neighbours, so the 5 here becomes a 6
    // once (21, 20) is filled.
    EXPECT_EQ(world().get(20, 20), 5) << "a single steel tile";
    clickTile(21, 20);
    clickTile(22, 20);
    for (int x = 20; x <= 22; ++x) EXPECT_EQ(world().get(x, 20), 6) << x;
    clickTile(30, 1);
    clickTile(30, 2);
    EXPECT_EQ(world().get(30, 1), 7);
    EXPECT_EQ(world().get(30, 2), 7);

    // Tubes: an L of three, then erasing its corner re-shapes both arms.
    world().set(10, 10, 56);
    world().set(11, 10, 56);
    world().set(10, 11, 56);
    // All three tubes are placed before any is reshaped, because regrid picks the shape from the
    // neighbours present at that moment.
    for (sf::Vector2i p : {sf::Vector2i(10, 10), {11, 10}, {10, 11}}) world().regrid(p.x, p.y);
    EXPECT_EQ(world().get(10, 10), 50);  // right and down
    // The eraser has to reshape the neighbours itself; the test makes no regrid call after this
    // click.
    clickTile(10, 10, sf::Mouse::Right);
    EXPECT_EQ(world().get(10, 10), 0);
    EXPECT_EQ(world().get(11, 10), 56) << "a lone tube is a cross";
    EXPECT_EQ(world().get(10, 11), 56);
}

TEST_F(Pencil, ErasingAnyCellOfALargeTileRemovesIt) {
    // Only the top left cell holds a large tile's number. The other cells it covers read as empty,
    // so the eraser must find the owner from whichever cell was clicked.
    world().set(10, 10, TILE_LANDER);
    world().setColor(10, 10, 12);
    // This stone touches the lander from above without being part of it, so it shows whether
    // erasing reaches too far.
    world().set(11, 9, TILE_STONE);
    clickTile(11, 10, sf::Mouse::Right);  // the lander's upper right cell
    EXPECT_EQ(world().get(10, 10), 0);
    EXPECT_EQ(world().getColor(10, 10), 0);
    EXPECT_EQ(world().get(11, 9), TILE_STONE);

    world().set(20, 20, TILE_SLUGBOSS);
    // The boss is anchored at (20, 20) and covers 4 by 4 cells, which puts its far corner at (23,
    // 23).
    clickTile(23, 23, sf::Mouse::Right);  // its lower right cell
    EXPECT_EQ(world().get(20, 20), 0);
}

using Tools = EditorTest;

TEST_F(Tools, FillActsOncePerPress) {
    // Builds a closed ring, 5 by 5 tiles on the outside, around a 3 by 3 hollow. A gap anywhere
    // would let the fill escape.
    for (int i = 0; i < 5; ++i) {
        world().set(i, 0, TILE_BRICK);
        world().set(i, 4, TILE_BRICK);
        world().set(0, i, TILE_BRICK);
        world().set(4, i, TILE_BRICK);
    }
    chooseSlot(2);
    chooseTool(FILL_SLOT);
    sf::Vector2i p = tilePixel(2, 2);
    frame({moved(p.x, p.y), button(true, sf::Mouse::Left, p.x, p.y)});
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) EXPECT_EQ(world().get(x, y), TILE_STONE);
    EXPECT_EQ(world().get(5, 2), 0) << "the fill stays inside the bricks";
    // Empties one filled cell behind the tool's back: if the held button filled again in the next
    // frame, the stone would return.
    world().set(2, 2, 0);
    frame();  // still held
    EXPECT_EQ(world().get(2, 2), 0);
    frame({button(false, sf::Mouse::Left, p.x, p.y)});
    // One undo has to take back the whole fill while leaving the bricks that were there before it.
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(1, 1), 0);
    EXPECT_EQ(world().get(0, 0), TILE_BRICK);
}

TEST_F(Tools, TriggersNeedTwoDifferentEnds) {
    chooseTool(TRIGGERS_SLOT);
    clickTile(2, 5);
    EXPECT_TRUE(editor->isTriggerPending());
    chooseTool(PENCIL_SLOT);
    chooseTool(TRIGGERS_SLOT);
    EXPECT_TRUE(editor->isTriggerPending()) << "a pending end survives tool changes";
    clickTile(6, 5);
    ASSERT_EQ(world().getTriggerNumber(), 1u);
    Trigger t = world().getTriggerAtPosition(0);
    EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}), (std::vector<int>{2, 5, 6, 5}));

    // Clicking the same tile twice adds no trigger and also drops the pending end, so the next
    // click would start afresh.
    clickTile(8, 8);
    clickTile(8, 8);
    EXPECT_EQ(world().getTriggerNumber(), 1u);
    EXPECT_FALSE(editor->isTriggerPending());

    // The right button deletes, but not from the panel's edge over the first row.
    world().addTrigger(1, 0, 3, 3);
    // The pixel (24, 172) lies over the panel yet still maps to tile (1, 0), where the new trigger
    // starts. The mouse tile alone therefore cannot decide whether a click may delete.
    frame({moved(24, 172), button(true, sf::Mouse::Right, 24, 172)});
    frame({button(false, sf::Mouse::Right, 24, 172)});
    EXPECT_EQ(editor->getMouseTile(), sf::Vector2i(1, 0));
    EXPECT_EQ(world().getTriggerNumber(), 2u);
    // (6, 5) is the second end of the first trigger, so a trigger can be deleted from there as
    // well as from where it was begun.
    clickTile(6, 5, sf::Mouse::Right);
    EXPECT_EQ(world().getTriggerNumber(), 1u);
}

using TextDialogs = EditorTest;

TEST_F(TextDialogs, ViewIdsAreReadFromTheLeadingDigits) {
    chooseTool(VIEWS_SLOT);
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"300", 255}, {"abc", 0}, {"12ab", 12}, {"", 0}, {"7", 7}};
    for (const Case& c : cases) {
        // 31 / 15 and 17 / 8 both round down to 2.
        clickTile(31, 17);  // chunk (2, 2)
        ASSERT_EQ(editor->getModal(), Editor::MODAL_TEXT);
        // The cases share one world, so each dialog after the first opens with the id stored by
        // the case before it.
        EXPECT_EQ(editor->getTextInput(), std::to_string(world().getViewID(2, 2)));
        // Four backspaces are one more than the longest id needs; those sent to an already empty
        // field must do no harm.
        std::vector<sf::Event> erase(4, key(sf::Keyboard::BackSpace));
        frame(erase);
        type(c.typed);
        frame({key(sf::Keyboard::Return)});
        EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE) << c.typed;
        EXPECT_EQ(world().getViewID(2, 2), c.stored) << c.typed;
    }
    EXPECT_TRUE(editor->isDirty()) << "a new view id is a change to save";
}

TEST_F(TextDialogs, SavePointsAreNamedRenamedAndDeleted) {
    // Puts the start at a known tile away from (5, 5), for the last part of the test.
    world().setPlayerStart(1, 1);
    chooseTool(SAVEPOINTS_SLOT);
    clickTile(5, 5);
    type("Cave");
    frame({key(sf::Keyboard::Return)});
    EXPECT_EQ(world().getSavePointNameFromPosition(5, 5), "Cave");

    clickTile(5, 5);
    EXPECT_EQ(editor->getTextInput(), "Cave");
    // Typing appends to the shown name, making "Cavern"; discarding the dialog must leave the
    // stored "Cave" untouched.
    type("rn");
    editor->discardTextDialog();
    EXPECT_EQ(world().getSavePointNameFromPosition(5, 5), "Cave");

    clickTile(5, 5);
    frame(std::vector<sf::Event>(4, key(sf::Keyboard::BackSpace)));
    frame({key(sf::Keyboard::Return)});
    EXPECT_EQ(world().getSavePointCount(), 0u) << "an empty name deletes";

    // The player start shows its stand-in name, which is never stored.
    clickTile(1, 1);
    EXPECT_EQ(editor->getTextInput(), LevelData::SPAWN_NAME);
    frame({key(sf::Keyboard::Return)});
    EXPECT_EQ(world().getSavePointCount(), 0u);
}

TEST_F(TextDialogs, ArrowKeysScrollOnlyWhenNothingIsOpen) {
    struct Step {
        sf::Keyboard::Key key;
        int x, y;
    } steps[] = {{sf::Keyboard::Left, 0, 0},  {sf::Keyboard::Right, 15, 0}, {sf::Keyboard::Right, 30, 0},
                 {sf::Keyboard::Down, 30, 8}, {sf::Keyboard::Left, 15, 8},  {sf::Keyboard::Up, 15, 0},
                 {sf::Keyboard::Up, 15, 0}};
    for (const Step& s : steps) {
        frame({key(s.key)});
        EXPECT_EQ(editor->getScroll(), sf::Vector2i(s.x, s.y));
    }
    // The mouse tile follows the view.
    frame({moved(8, 184)});
    // (8, 184) is the middle of the view's top left tile, so the mouse tile equals the scroll
    // position.
    EXPECT_EQ(editor->getMouseTile(), sf::Vector2i(15, 0));
    frame({key(sf::Keyboard::Right)});
    // No mouse event came with the scroll: the tile under a resting mouse has to be worked out
    // again when the view moves.
    EXPECT_EQ(editor->getMouseTile(), sf::Vector2i(30, 0));

    chooseTool(VIEWS_SLOT);
    clickTile(3, 3);
    frame({key(sf::Keyboard::Right), key(sf::Keyboard::Down)});
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(30, 0));
    // The text dialog must be gone before the palette is opened, so that each modal is shown to
    // block the arrows by itself.
    editor->discardTextDialog();
    click(slotPixel(4, Editor::HOTBAR_Y), sf::Mouse::Right);  // the palette
    frame({key(sf::Keyboard::Right)});
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(30, 0));
}

using Typing = EditorTest;

TEST_F(Typing, LettersGoAtTheCursorAndBackspaceTakesThemBack) {
    chooseTool(TYPING_SLOT);
    clickTile(5, 5);
    type("Hi!");
    // Letters take consecutive tile numbers from 67 for A, so H is 67 + 7 = 74. The small i gives
    // 75, the same tile as a capital.
    EXPECT_EQ(world().get(5, 5), 74);
    EXPECT_EQ(world().get(6, 5), 75);
    EXPECT_EQ(world().get(7, 5), 93);
    EXPECT_EQ(world().getColor(7, 5), 15);
    EXPECT_EQ(editor->getTypingCursor(), sf::Vector2i(8, 5));
    EXPECT_TRUE(editor->isDirty()) << "typed letters are a change to save";
    frame({key(sf::Keyboard::BackSpace)});
    EXPECT_EQ(world().get(7, 5), 0);
    EXPECT_EQ(editor->getTypingCursor(), sf::Vector2i(7, 5));

    // Starting from (7, 5), the a lands there, the space moves on to column 8, the question mark
    // leaves the cursor alone and the z goes to column 9. The cursor ends at (10, 5).
    type("a ?z");  // a space skips a tile, an unknown character does nothing
    EXPECT_EQ(world().get(7, 5), 67);
    EXPECT_EQ(world().get(8, 5), 0);
    EXPECT_EQ(world().get(9, 5), 92);
    // Return goes one row down in the same column, to (10, 6), and the two Ups then lead to (10,
    // 4).
    frame({key(sf::Keyboard::Return), key(sf::Keyboard::Up), key(sf::Keyboard::Up)});
    EXPECT_EQ(editor->getTypingCursor(), sf::Vector2i(10, 4));
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(0, 0)) << "the arrows move the cursor, not the view";

    // Backspace stops at a tile that is no letter, and at the world's left edge.
    world().set(9, 4, TILE_STONE);
    frame({key(sf::Keyboard::BackSpace)});
    EXPECT_EQ(world().get(9, 4), TILE_STONE);
    clickTile(0, 2);
    frame({key(sf::Keyboard::BackSpace)});
    EXPECT_EQ(editor->getTypingCursor(), sf::Vector2i(0, 2));

    // The click at (0, 2) changed nothing, so it is no undo step: Undo takes back the letters
    // typed since the click at (5, 5), Redo brings them back.
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(5, 5), 0);
    EXPECT_EQ(world().get(7, 5), 0);
    menu(REDO_ITEM);
    EXPECT_EQ(world().get(5, 5), 74);
    // The redo restores the final state of the typing: 67 is the a that replaced the erased
    // exclamation mark.
    EXPECT_EQ(world().get(7, 5), 67);
}

using Hotbar = EditorTest;

TEST_F(Hotbar, PaletteReassignsASlotAndClosesOnlyByAChoice) {
    click(slotPixel(4, Editor::HOTBAR_Y), sf::Mouse::Right);
    EXPECT_EQ(editor->getModal(), Editor::MODAL_PALETTE);
    EXPECT_EQ(editor->getReassignedSlot(), 4);
    clickTile(3, 3);  // painting is blocked meanwhile
    EXPECT_EQ(world().get(3, 3), 0);
    click({700, 500});  // outside every square: stays open
    EXPECT_EQ(editor->getModal(), Editor::MODAL_PALETTE);
    // The palette has twelve squares to a row, so column 1 of row 3 is entry 3 * 12 + 1 = 37.
    click({8 + 56 * 1 + 24, 184 + 56 * 3 + 24});  // palette entry 37: the x-ray block
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    EXPECT_EQ(editor->getHotbarSlot(4).tile, TILE_XRAY_BLOCK);
    EXPECT_EQ(editor->getHotbarSlot(4).colour, 15);
    EXPECT_EQ(editor->getReassignedSlot(), -1);
    chooseSlot(4);
    EXPECT_EQ(editor->getSelectedSlot(), 4);
}

TEST_F(Hotbar, ColourPickerChangesTheSelectedSlotUnlessItsColourIsFixed) {
    chooseSlot(2);
    sf::Vector2i tool = slotPixel(COLOR_SLOT, Editor::TOOL_Y);
    // Press and release are sent in separate frames so that the state right after the opening
    // press can be checked.
    frame({moved(tool.x, tool.y), button(true, sf::Mouse::Left, tool.x, tool.y)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_PICKER);
    // Entry 4 of the picker lies under the colour tool; the opening press picks nothing.
    EXPECT_EQ(editor->getHotbarSlot(2).colour, 11);
    frame({button(false, sf::Mouse::Left, tool.x, tool.y)});
    // The picker starts at (64, 64) with eight entries to a row, so column 2 of row 1 is entry 8 +
    // 2 = 10.
    click({64 + 56 * 2 + 24, 120 + 24});  // entry 10 of the colour list: colour 1
    EXPECT_EQ(editor->getHotbarSlot(2).colour, 1);
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    // Choosing a colour also hands control back to the pencil.
    EXPECT_EQ(editor->getCurrentTool(), TOOL_PENCIL);

    chooseSlot(11);  // magma
    chooseTool(COLOR_SLOT);
    click({64 + 24, 64 + 24});
    // 13 is the colour magma is drawn in, although a placed magma tile is stored as 15. The picker
    // closes here as well.
    EXPECT_EQ(editor->getHotbarSlot(11).colour, 13);
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);

    chooseTool(COLOR_SLOT);
    click({40, 100});  // left of the picker
    // Unlike the palette, which stays open when a click misses its squares, the picker closes on a
    // click outside it.
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    EXPECT_EQ(world().getUndoLevel(), 0) << "nothing was painted";
}

using Look = EditorTest;

TEST_F(Look, WaterMagmaAndJelloShowTheirBodyUnderOtherTiles) {
    struct Case {
        unsigned char tile, above;
        int column, row, colour;
    } cases[] = {
        {TILE_WATER, 0, 0, 11, 10},           {TILE_WATER, TILE_STONE, 7, 10, 10},
        {TILE_MAGMA, TILE_XRAY_BLOCK, 2, 2, 13}, {TILE_MAGMA, TILE_STONE, 5, 2, 13},
        {TILE_HIGGSJELLO, TILE_WATER, 5, 2, 9}, {TILE_STONE, TILE_STONE, 0, 2, 3},
    };
    for (const Case& c : cases) {
        world().set(4, 10, c.above);
        world().set(4, 11, c.tile);
        // Every case stores colour 3, but only the stone is drawn with it: water, magma and jello
        // use fixed colours of their own.
        world().setColor(4, 11, 3);
        sf::IntRect rect;
        sf::Color colour;
        ASSERT_TRUE(editor->tileLook(4, 11, rect, colour)) << int(c.tile);
        EXPECT_EQ(rect, sf::IntRect(c.column * 8, c.row * 8, 8, 8)) << int(c.tile) << " under " << int(c.above);
        sf::Color expected(COLORSTRUCT::data[c.colour][0], COLORSTRUCT::data[c.colour][1],
                           COLORSTRUCT::data[c.colour][2]);
        EXPECT_EQ(colour, expected) << int(c.tile);
    }
    sf::IntRect rect;
    sf::Color colour;
    // Colour 0 flickers: a new random colour every time the tile is drawn.
    world().set(4, 13, TILE_STONE);
    world().setColor(4, 13, 0);
    std::set<std::tuple<int, int, int>> seen;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(editor->tileLook(4, 13, rect, colour));
        seen.insert({colour.r, colour.g, colour.b});
    }
    // Two different colours among eight draws are enough, so random repeats do not fail the test.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_FALSE(editor->tileLook(4, 12, rect, colour)) << "empty";
    // 98 is a tile that is present but cannot be drawn, so false does not always mean an empty
    // cell.
    world().set(4, 12, 98);
    EXPECT_FALSE(editor->tileLook(4, 12, rect, colour)) << "no sheet cell";
    world().set(4, 12, 60);
    ASSERT_TRUE(editor->tileLook(4, 12, rect, colour));
    EXPECT_EQ(rect, sf::IntRect(11 * 8, 0, 8, 8)) << "letter tile 60";
}

TEST_F(Look, TriggerLinesJoinTheFacingEdges) {
    struct Case {
        sf::Vector2f a, b, from, to;
    } cases[] = {
        {{32, 80}, {96, 80}, {48, 88}, {96, 88}},   // (2, 5) to (6, 5): right middle to left middle
        {{96, 80}, {32, 80}, {96, 88}, {48, 88}},   // leftwards
        {{64, 144}, {64, 48}, {72, 144}, {72, 64}}, // (4, 9) to (4, 3): top middle to bottom middle
        {{64, 48}, {64, 144}, {72, 64}, {72, 144}},
    };
    for (const Case& c : cases) {
        TriggerLine l = Editor::triggerLine(c.a, c.b, 16);
        EXPECT_EQ(l.from, c.from);
        EXPECT_EQ(l.to, c.to);
    }
}
