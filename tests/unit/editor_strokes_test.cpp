// Drawing does what the hand did: fast clicks act, fast strokes leave no gaps, nothing is
// painted out of sight, the view stops at the world's edge and Escape closes before it leaves.
#include "EditorHarness.h"

using Strokes = EditorTest;

TEST_F(Strokes, APressAndReleaseInOneFrameActs) {
    chooseSlot(2);
    tap(tilePixel(3, 3));
    EXPECT_EQ(world().get(3, 3), TILE_STONE) << "the pencil";

    tap(slotPixel(4, Editor::HOTBAR_Y));
    EXPECT_EQ(editor->getSelectedSlot(), 4) << "the hotbar";
    tap(slotPixel(4, Editor::HOTBAR_Y), sf::Mouse::Right);
    ASSERT_EQ(editor->getModal(), Editor::MODAL_PALETTE);
    // Palette squares sit 56 pixels apart starting at (8, 184), and the extra 24 lands inside one.
    // Two steps right is the third square of the first row.
    tap({8 + 56 * 2 + 24, 184 + 24});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE) << "the palette";
    EXPECT_EQ(editor->getHotbarSlot(4).tile, TILE_POWERUP_SHOT);

    chooseTool(VIEWS_SLOT);
    tap(tilePixel(1, 1));
    ASSERT_EQ(editor->getDialogKind(), Editor::DIALOG_VIEW_ID);
    // The field opens holding the chunk's current id. Three backspaces empty any id up to 255, so
    // the 4 stands alone instead of being appended.
    frame({key(sf::Keyboard::BackSpace), key(sf::Keyboard::BackSpace), key(sf::Keyboard::BackSpace), text('4')});
    sf::Vector2f set = Editor::setButtonCentre();
    tap({static_cast<int>(set.x), static_cast<int>(set.y)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE) << "the dialog's set button";
    // Ids belong to chunks 15 tiles wide and 8 high, so the click on tile (1, 1) sets chunk (0,
    // 0).
    EXPECT_EQ(world().getViewID(0, 0), 4);
}

TEST_F(Strokes, AFastStrokeFillsEveryTileBetweenSamples) {
    chooseSlot(2);
    sf::Vector2i a = tilePixel(0, 5), b = tilePixel(44, 5), c = tilePixel(44, 20);
    frame({moved(a.x, a.y), button(true, sf::Mouse::Left, a.x, a.y)});
    frame({moved(b.x, b.y)});  // 44 tiles in one frame
    // The first move goes 40 pixels down, two and a half tiles, and the second runs on to row 20.
    // The release shares their frame, so both pieces must be painted before the stroke ends.
    frame({moved(b.x, b.y + 40), moved(c.x, c.y), button(false, sf::Mouse::Left, c.x, c.y)});
    int row = 0, column = 0;
    for (int x = 0; x < 45; ++x) row += world().get(x, 5) == TILE_STONE;
    // Rows 5 to 20 inclusive make 16 tiles; the corner (44, 5) counts in both sums.
    for (int y = 5; y <= 20; ++y) column += world().get(44, y) == TILE_STONE;
    EXPECT_EQ(row, 45);
    EXPECT_EQ(column, 16) << "the samples within one frame are joined too";
    EXPECT_EQ(world().get(30, 12), 0) << "corners are not cut";

    // Moves before a press and after the release in the same frame are no part of the stroke.
    sf::Vector2i d = tilePixel(2, 2), e = tilePixel(10, 2), f = tilePixel(2, 10);
    // If joined to the stroke, the move from e would paint (6, 2) and the move to f would paint
    // (2, 6), the midpoints checked below.
    frame({moved(e.x, e.y), moved(d.x, d.y), button(true, sf::Mouse::Left, d.x, d.y),
           button(false, sf::Mouse::Left, d.x, d.y), moved(f.x, f.y)});
    EXPECT_EQ(world().get(2, 2), TILE_STONE);
    EXPECT_EQ(world().get(6, 2), 0);
    EXPECT_EQ(world().get(2, 6), 0);
}

TEST_F(Strokes, NothingIsPaintedOutOfSightAndTheViewStopsAtTheEdge) {
    chooseSlot(2);
    sf::Vector2i a = tilePixel(40, 10);
    frame({moved(a.x, a.y), button(true, sf::Mouse::Left, a.x, a.y)});
    // The button stays down through these three moves, so clamping the mouse to the view or
    // joining the samples would paint extra tiles.
    frame({moved(900, a.y)});    // past the window's right edge
    frame({moved(a.x, 700)});    // below the window
    frame({moved(100, 100)});    // over the panel
    frame({button(false, sf::Mouse::Left, 100, 100)});
    int painted = 0;
    // The count reaches well past the view: at 16 pixels a tile, x = 900 would be column 56.
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 60; ++y) painted += world().get(x, y) != 0;
    }
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(world().get(40, 10), TILE_STONE);

    // A step is 15 columns or 8 rows, so 80 of each would reach (1200, 640) if the view did not
    // stop after 66 and 61 steps.
    for (int i = 0; i < 80; ++i) frame({key(sf::Keyboard::Right), key(sf::Keyboard::Down)});
    EXPECT_EQ(editor->getScroll(), sf::Vector2i(990, 488)) << "the last chunk column and row";
    frame({key(sf::Keyboard::Left)});
    // The first step back takes effect at once: presses beyond the edge are not stored up.
    EXPECT_EQ(editor->getScroll().x, 975);
}

TEST_F(Strokes, EscapeClosesWhatIsOpenBeforeItLeaves) {
    click(slotPixel(1, Editor::HOTBAR_Y), sf::Mouse::Right);
    ASSERT_EQ(editor->getModal(), Editor::MODAL_PALETTE);
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    // -1 means that no slot is waiting for a palette choice; Escape has to reset it along with the
    // modal.
    EXPECT_EQ(editor->getReassignedSlot(), -1);

    chooseTool(COLOR_SLOT);
    frame();
    ASSERT_EQ(editor->getModal(), Editor::MODAL_PICKER);
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);

    chooseTool(SAVEPOINTS_SLOT);
    clickTile(3, 3);
    // The name is typed but not confirmed with Return, so a save point afterwards would mean that
    // Escape had stored it.
    type("Camp");
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(editor->getModal(), Editor::MODAL_NONE);
    EXPECT_EQ(world().getSavePointCount(), 0u) << "Escape discards";

    EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR);
    EXPECT_TRUE(asked.empty());
    frame({key(sf::Keyboard::Escape)});
    EXPECT_EQ(PROGRAM_STATE, STATE_ENGINE) << "with nothing open Escape leaves";
}
