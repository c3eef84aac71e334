// Undo and redo cover every kind of edit, one step per edit, nothing for a click that changes
// nothing, and the history's memory stays within its limit.
#include <cstring>

#include "EditorHarness.h"

namespace {
// Everything an edit can change, comparable at once.
struct Fingerprint {
    // tiles and extras are whole-plane copies in the world's own order. views holds one ID per 15
    // by 8 tile chunk, row by row.
    std::vector<unsigned char> tiles, extras, views;
    WorldParts parts;
    bool operator==(const Fingerprint& o) const {
        return tiles == o.tiles && extras == o.extras && views == o.views && parts == o.parts;
    }
};
// The planes are copied by iterator range, from the first byte to n bytes further, so a
// fingerprint keeps its values when the world is edited afterwards. The empty braces leave views
// for the loop below to fill.
Fingerprint fingerprintOf(const LevelData& w) {
    const std::size_t n = LevelData::WIDTH * LevelData::HEIGHT;
    Fingerprint f{{w.getTilePlane(), w.getTilePlane() + n}, {w.getExtraPlane(), w.getExtraPlane() + n}, {},
                  WorldParts::of(w)};
    for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 69; ++cx) f.views.push_back(w.getViewID(cx, cy));
    return f;
}
}  // namespace

using History = EditorTest;

// Each case runs in a new world and swings it between two fingerprints, before and after the edit,
// through all the ways to undo and redo. Every check starts from the state the previous one left,
// so their order matters.
TEST_F(History, EveryKindOfEditIsOneStepThatUndoesAndRedoes) {
    struct Case {
        const char* what;
        // prepare runs before the first fingerprint and may add steps of its own. edit runs
        // between the two fingerprints and must add exactly one.
        std::function<void()> prepare, edit;
    } cases[] = {
        {"a tile", [this] { chooseSlot(2); }, [this] { clickTile(3, 3); }},
        {"a colour", [this] { chooseSlot(2); clickTile(3, 3); chooseTool(COLOR_SLOT); frame(); click({64 + 56 * 3 + 24, 64 + 24}); chooseTool(PENCIL_SLOT); },
         [this] { clickTile(3, 3); }},
        {"an extra bit",
         [this] { chooseSlot(2); clickTile(3, 3); },
         [this] {
             // Shift has to go down in an earlier frame than the click and come up after it, or
             // the later clicks would also count as shifted.
             frame({key(sf::Keyboard::LShift)});
             clickTile(3, 3);
             frame({key(sf::Keyboard::LShift, false)});
         }},
        {"the player start", [this] { chooseSlot(0); }, [this] { clickTile(6, 2); }},
        {"erasing", [this] { chooseSlot(2); clickTile(3, 3); }, [this] { clickTile(3, 3, sf::Mouse::Right); }},
        {"a fill", [this] { chooseSlot(6); chooseTool(FILL_SLOT); }, [this] { clickTile(0, 0); }},
        {"a trigger", [this] { chooseTool(TRIGGERS_SLOT); clickTile(1, 1); }, [this] { clickTile(4, 1); }},
        {"deleting a trigger", [this] { chooseTool(TRIGGERS_SLOT); clickTile(1, 1); clickTile(4, 1); },
         [this] { clickTile(4, 1, sf::Mouse::Right); }},
        {"a view id", [this] { chooseTool(VIEWS_SLOT); },
         [this] {
             // Three BackSpaces empty a field of up to three digits, the longest a byte value can
             // be, so the ID becomes 7 and not an old number with a 7 behind it.
             clickTile(20, 3);
             frame({key(sf::Keyboard::BackSpace), key(sf::Keyboard::BackSpace), key(sf::Keyboard::BackSpace)});
             type("7");
             frame({key(sf::Keyboard::Return)});
         }},
        {"a save point", [this] { chooseTool(SAVEPOINTS_SLOT); },
         [this] {
             // The click, the four letters and Return together must count as one step.
             clickTile(5, 5);
             type("Camp");
             frame({key(sf::Keyboard::Return)});
         }},
        {"typing", [this] { chooseTool(TYPING_SLOT); clickTile(2, 2); }, [this] { type("Go"); }},
    };
    for (const Case& c : cases) {
        editor->newFile();
        c.prepare();
        // Counted after prepare, because the count need not be zero here: for "erasing" the stone
        // is already one step, so the edit must bring it to two.
        const std::size_t stepsBefore = editor->getHistory().undoCount();
        const Fingerprint before = fingerprintOf(world());
        c.edit();
        chooseTool(PENCIL_SLOT);  // ends a typing step
        const Fingerprint after = fingerprintOf(world());
        // Stops the test here if the edit did nothing, as the undo comparisons below would then
        // pass without proving anything.
        ASSERT_FALSE(after == before) << c.what << ": the edit changed nothing";
        EXPECT_EQ(editor->getHistory().undoCount(), stepsBefore + 1) << c.what;
        menu(UNDO_ITEM);
        EXPECT_TRUE(fingerprintOf(world()) == before) << c.what << ": undo";
        pressCtrl(sf::Keyboard::Y);
        EXPECT_TRUE(fingerprintOf(world()) == after) << c.what << ": Ctrl+Y";
        pressCtrl(sf::Keyboard::Z);
        EXPECT_TRUE(fingerprintOf(world()) == before) << c.what << ": Ctrl+Z";
        pressCtrl(sf::Keyboard::Z, true);
        EXPECT_TRUE(fingerprintOf(world()) == after) << c.what << ": Ctrl+Shift+Z";
        // This undo only sets the stage: the Redo entry needs something to redo.
        menu(UNDO_ITEM);
        menu(REDO_ITEM);
        EXPECT_TRUE(fingerprintOf(world()) == after) << c.what << ": the Redo entry";
    }
}

// Follows one history through strokes that do nothing, a redo list cut off by a new stroke, and
// the unsaved mark as undo and redo cross the saved state.
TEST_F(History, ClicksThatChangeNothingAddNoStepAndANewEditEndsRedo) {
    chooseSlot(2);
    clickTile(3, 3);
    clickTile(3, 3);   // stone over stone
    clickTile(9, 9, sf::Mouse::Right);  // erasing nothing
    chooseTool(TRIGGERS_SLOT);
    clickTile(1, 1);   // only a pending end
    frame({key(sf::Keyboard::Escape)});
    // Only the first stone counts. The trigger's first end was dropped by Escape before a second
    // click could complete it.
    EXPECT_EQ(editor->getHistory().undoCount(), 1u);

    chooseTool(PENCIL_SLOT);
    clickTile(4, 3);
    clickTile(5, 3);
    // The undos take away (5, 3) first and then (4, 3), so a single redo brings back (4, 3) and
    // leaves (5, 3) waiting.
    menu(UNDO_ITEM);
    menu(UNDO_ITEM);
    EXPECT_EQ(editor->getHistory().redoCount(), 2u);
    menu(REDO_ITEM);
    EXPECT_EQ(world().get(4, 3), TILE_STONE);
    EXPECT_EQ(world().get(5, 3), 0);
    clickTile(7, 7);
    EXPECT_EQ(editor->getHistory().redoCount(), 0u) << "a new edit clears what could be redone";
    // With the redo list empty the entry must do nothing. If the old stroke were still held, (5,
    // 3) would turn to stone here.
    menu(REDO_ITEM);
    EXPECT_EQ(world().get(5, 3), 0);

    // Back at the saved world the title drops its mark; a change-less click keeps it off.
    paths = {dataDir + "/w.dat"};
    menu(SAVE_ITEM);
    ASSERT_FALSE(editor->isDirty());
    clickTile(7, 7);  // stone over stone
    EXPECT_FALSE(editor->isDirty());
    clickTile(8, 8);
    EXPECT_TRUE(editor->isDirty());
    menu(UNDO_ITEM);
    EXPECT_FALSE(editor->isDirty()) << "undone back to the saved world";
    menu(REDO_ITEM);
    EXPECT_TRUE(editor->isDirty());

    // The shortcuts never type their letter with the typing tool.
    chooseTool(TYPING_SLOT);
    clickTile(20, 20);
    frame({key(sf::Keyboard::LControl)});
    // 26 is the control character that Ctrl+Z produces as text. It is sent along with a plain 'z',
    // so both forms have to be ignored by the typing cursor at (20, 20).
    frame({ctrlKey(sf::Keyboard::Z), text(26), text('z')});
    frame({key(sf::Keyboard::LControl, false)});
    EXPECT_EQ(world().get(20, 20), 0);
    EXPECT_EQ(world().get(8, 8), 0) << "Ctrl+Z undid the last stroke";
}

// Measures the history's size at its two extremes: fills that compress to a single run, and fills
// where no two neighbours in a row are alike.
TEST_F(History, WholeWorldFillsStayWithinTheMemoryLimit) {
    // Eight fills of the whole empty world record one run each.
    chooseTool(FILL_SLOT);
    for (int i = 0; i < 8; ++i) {
        // Slots 2 and 3 take turns because filling with the tile already there changes nothing and
        // would add no step.
        chooseSlot(2 + i % 2);
        clickTile(0, 0);
    }
    EXPECT_EQ(editor->getHistory().undoCount(), 8u);
    EXPECT_LT(editor->getHistory().bytes(), 64u * 1024);
    EXPECT_TRUE(world().getUndoRecords().empty()) << "no per-cell records are kept beside the history";

    // Over a world whose every other cell is marked, each fill changes cells one by one: the
    // oldest steps are dropped to stay within the limit, and the newest ones still undo.
    editor->newFile();
    // Row 0 marks x = 0, 2, 4 and row 1 marks x = 1, 3, 5, which breaks up the runs. The marks are
    // set on the world directly, so they add no undo step and are part of the first fingerprint.
    for (int y = 0; y < LevelData::HEIGHT; ++y)
        for (int x = (y % 2); x < LevelData::WIDTH; x += 2) world().setExtra(x, y, 16);
    // 16u << 20 is 16 MiB. It is set before the fills so that each one is held to it.
    editor->getHistory().setLimit(16u << 20);
    // states[i] is the world after i fills, with states[0] the marked world before the first.
    std::vector<Fingerprint> states{fingerprintOf(world())};
    for (int i = 0; i < 8; ++i) {
        chooseSlot(2 + i % 2);
        clickTile(0, 0);
        states.push_back(fingerprintOf(world()));
        EXPECT_LE(editor->getHistory().bytes(), 16u << 20) << "after fill " << i;
    }
    const std::size_t kept = editor->getHistory().undoCount();
    // At least one step must survive and at least one must go, otherwise the limit was not put to
    // the test.
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, 8u);
    for (std::size_t i = 0; i < kept; ++i) menu(UNDO_ITEM);
    // With 3 steps kept, for example, three undos lead from states[8] back to states[5], the
    // oldest state still within reach.
    EXPECT_TRUE(fingerprintOf(world()) == states[8 - kept]);
    menu(UNDO_ITEM);
    EXPECT_TRUE(fingerprintOf(world()) == states[8 - kept]) << "the dropped steps are gone";
}
