/*
 * Pins down the behaviour of LevelData, the in-memory world: a grid of 1024 x 512 tiles with one
 * extra byte per tile, a plane of view ids over chunks, triggers, save points, undo records and
 * backup lists. A case drives a fresh world through its public calls and reads the result back, so
 * no state passes from one test to the next. Two modes decide what a change leaves behind. In the
 * editor, tile edits add undo records under the current undo level; in backup mode, changeTileAt
 * notes the old and new values, which restore and applyAllChanges later write back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/LevelData.h"

namespace {

// The world lives on the heap, since a grid of 1024 x 512 tiles with their extra bytes is too
// large to put on the stack without thought.
std::unique_ptr<LevelData> newWorld() { return std::make_unique<LevelData>(); }

}  // namespace

TEST(LevelData, NewWorldIsEmptyAndOutsideReadsAsTheOutsideValue) {
    auto w = newWorld();
    EXPECT_EQ(w->getPlayerStart(), sf::Vector2i(-2, -2));
    EXPECT_EQ(w->get(1023, 511), 0);
    // Chunk (68, 63) holds the last tile of the grid: 1023 / 15 is 68 and 511 / 8 is 63. The value
    // 255 means no view.
    EXPECT_EQ(w->getViewID(68, 63), 255);
    EXPECT_EQ(w->getTriggerNumber(), 0u);
    EXPECT_EQ(w->getSavePointCount(), 0u);
    EXPECT_FALSE(w->getBackupMode());
    EXPECT_FALSE(w->getInEditor());

    // The editor is switched on so that a write wrongly accepted outside the grid would also show
    // as an undo record below.
    w->setInEditor(true);
    for (auto [x, y] : {std::pair{1024, 0}, {0, 512}, {-1, 0}, {0, -1}}) {
        w->set(x, y, 2);
        w->setColor(x, y, 3);
        w->setExtraBit(x, y, 0, 1);
        EXPECT_EQ(w->get(x, y), 0);
        EXPECT_EQ(w->getExtra(x, y), 0);
    }
    EXPECT_TRUE(w->getUndoRecords().empty());
    EXPECT_EQ(w->getViewID(1024, 0), 255);
    EXPECT_EQ(w->getViewID(0, 512), 255);
    // The view plane ends at 1024 x 512 as well, and a write beyond it is dropped.
    w->setViewID(1024, 0, 3);
    EXPECT_EQ(w->getViewID(1024, 0), 255);
}

TEST(LevelData, ChunksAre15By8TilesOfTheViewPlane) {
    auto w = newWorld();
    w->setViewID(2, 2, 5);
    // Tile (31, 17) lies in chunk (2, 2), as 31 / 15 and 17 / 8 both round down to 2.
    EXPECT_EQ(w->getViewID(31 / LevelData::CHUNK_W, 17 / LevelData::CHUNK_H), 5);
    // The extent is the highest index used plus one: index 2 gives 3, and index 900 further down
    // gives 901.
    EXPECT_EQ(w->getViewDataWidth(), 3u);
    EXPECT_EQ(w->getViewDataHeight(), 3u);
    w->setViewID(900, 400, 1);  // beyond the tile grid, but still inside the plane
    EXPECT_EQ(w->getViewID(900, 400), 1);
    EXPECT_EQ(w->getViewDataWidth(), 901u);
}

TEST(LevelData, ColourAndExtraBitsShareTheExtraByte) {
    auto w = newWorld();
    w->setExtraBit(1, 1, 0, 1);
    w->setExtraBit(1, 1, 3, 1);
    // Colour has the low four bits, and extra bit n sits at bit 4 + n. A colour of 31 must not
    // spill into extra bit 0, so it reads back as 15. With bits 0 and 3 set the byte is 0x10 +
    // 0x80 + 0x0F = 0x9F; clearing bit 3 later leaves 0x1F.
    w->setColor(1, 1, 31);
    EXPECT_EQ(w->getColor(1, 1), 15);
    EXPECT_EQ(w->getExtra(1, 1), 0x9F);
    EXPECT_EQ(w->getExtraBit(1, 1, 0), 1);
    EXPECT_EQ(w->getExtraBit(1, 1, 1), 0);
    w->setExtraBit(1, 1, 4, 1);  // there are only bits 0-3
    EXPECT_EQ(w->getExtra(1, 1), 0x9F);
    EXPECT_EQ(w->getExtraBit(1, 1, 4), 0);
    w->setExtraBit(1, 1, 3, 0);
    EXPECT_EQ(w->getExtra(1, 1), 0x1F);
}

TEST(LevelData, LiveCountsFollowEverySet) {
    struct Step {
        unsigned char id;
        int orbs, green, red;
    };
    // The steps overwrite the same tile, so a set has to take the old tile out of its count before
    // adding the new one. The repeated 30 must leave one orb, not two, and the final 0 brings the
    // counts back to zero.
    const Step steps[] = {{30, 1, 0, 0}, {30, 1, 0, 0}, {102, 0, 1, 0}, {110, 0, 0, 1}, {0, 0, 0, 0}};
    auto w = newWorld();
    for (const Step& s : steps) {
        w->set(3, 3, s.id);
        EXPECT_EQ(w->getLiveOrbCount(), s.orbs) << int(s.id);
        EXPECT_EQ(w->getLiveCollectionCount(), s.green) << int(s.id);
        EXPECT_EQ(w->getLiveCollectionRedCount(), s.red) << int(s.id);
    }
    w->set(0, 0, 30);
    // Clearing has to reset the live counts too, or they would go on counting tiles that are gone.
    w->clear(0);
    EXPECT_EQ(w->getLiveOrbCount(), 0);
}

TEST(LevelData, UndoTakesBackOneActionAtATime) {
    auto w = newWorld();
    // Placed before the editor is on, so it leaves no record; 7 is the value that undoing action 1
    // must return to.
    w->set(5, 5, 7);
    w->setInEditor(true);

    // Records carry the undo level at which they were made, and one undo takes back the whole
    // level. Action 1 makes three records and action 2 makes two, so the list shrinks from five to
    // three to none. Within a level the newest goes first: tile (5, 5) went 7, 2, 3, and undoing
    // in the order of making would end at 2.
    w->increaseUndoLevel();  // action 1: two changes of one tile
    w->set(5, 5, 2);
    w->set(5, 5, 3);
    w->setColor(5, 5, 4);
    w->increaseUndoLevel();  // action 2
    w->set(6, 6, 33);
    w->setExtraBit(6, 6, 0, 1);

    w->performUndo();
    EXPECT_EQ(w->get(6, 6), 0);
    EXPECT_EQ(w->getExtra(6, 6), 0);
    EXPECT_EQ(w->get(5, 5), 3);
    EXPECT_EQ(w->getColor(5, 5), 4);
    EXPECT_EQ(w->getUndoRecords().size(), 3u);

    w->performUndo();
    EXPECT_EQ(w->get(5, 5), 7);
    EXPECT_EQ(w->getColor(5, 5), 0);
    EXPECT_TRUE(w->getUndoRecords().empty());
    // Writing the old values back must neither add records nor leave the editor switched off.
    EXPECT_TRUE(w->getInEditor());

    // With nothing left to undo, the level stays at 0 rather than going negative.
    w->performUndo();
    EXPECT_EQ(w->getUndoLevel(), 0);
    w->set(1, 1, 2);
    w->clearUndoes();
    EXPECT_TRUE(w->getUndoRecords().empty());
}

TEST(LevelData, FillFloodsOneRegionAndIsOneUndoStep) {
    auto w = newWorld();
    // A closed ring of stone from (10, 10) to (14, 14) around a hole of 3 x 3.
    for (int i = 10; i <= 14; ++i) {
        w->set(i, 10, 2);
        w->set(i, 14, 2);
        w->set(10, i, 2);
        w->set(14, i, 2);
    }
    w->setInEditor(true);
    w->increaseUndoLevel();
    w->fill(12, 12, 32, 7);
    int filled = 0;
    // Counts over an area larger than the ring, so a flood that leaks through the stone gives more
    // than 9.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) filled += w->get(x, y) == 32;
    EXPECT_EQ(filled, 9);
    EXPECT_EQ(w->getColor(11, 13), 7);
    EXPECT_EQ(w->get(9, 9), 0);

    // A fill that changes nothing, or starts outside the grid, must add no records; otherwise the
    // user would have an undo step with no visible effect.
    const auto records = w->getUndoRecords().size();
    w->fill(12, 12, 32, 7);  // already that tile and colour
    EXPECT_EQ(w->getUndoRecords().size(), records);
    w->fill(-1, 0, 2, 0);
    EXPECT_EQ(w->getUndoRecords().size(), records);

    w->performUndo();
    EXPECT_EQ(w->get(12, 12), 0);
    EXPECT_EQ(w->get(10, 10), 2);

    // With the editor off, the 524,263 tiles outside the 5 x 5 square are changed without a record
    // for each.
    w->setInEditor(false);
    w->fill(0, 0, 5, 1);  // the outside of the ring: everything but the ring and its hole
    EXPECT_EQ(w->get(0, 0), 5);
    EXPECT_EQ(w->get(1023, 511), 5);
    EXPECT_EQ(w->getColor(1023, 0), 1);
    EXPECT_EQ(w->get(12, 12), 0);
}

TEST(LevelData, RegridShapesSteelAndTubesAfterTheirNeighbours) {
    // Neighbour bits: 1 left, 2 up, 4 right, 8 down.
    const unsigned char tubeFor[16] = {56, 51, 53, 54, 51, 51, 55, 56, 53, 52, 53, 56, 50, 56, 56, 56};
    // Steel becomes 6 when its steel neighbours lie only left or right, 7 when they lie only above
    // or below, and 5 otherwise. Mask 5, left and right, gives steel 6 and tube 51; mask 10, up
    // and down, gives steel 7 and tube 53.
    const unsigned char steelFor[16] = {5, 6, 7, 5, 6, 6, 5, 5, 7, 5, 7, 5, 5, 5, 5, 5};
    const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
    for (int mask = 0; mask < 16; ++mask) {
        for (bool tube : {true, false}) {
            auto w = newWorld();
            w->set(20, 20, tube ? 53 : 7);
            for (int n = 0; n < 4; ++n) {
                // Tiles of the same class two steps away would change the result if regrid looked
                // further than the four direct neighbours.
                w->set(20 + 2 * dx[n], 20 + 2 * dy[n], tube ? 50 : 5);  // not adjacent: no effect
                if (mask & (1 << n)) w->set(20 + dx[n], 20 + dy[n], tube ? 56 : 6);
                else w->set(20 + dx[n], 20 + dy[n], tube ? 5 : 50);  // the other class does not count
            }
            w->regrid(20, 20);
            EXPECT_EQ(w->get(20, 20), tube ? tubeFor[mask] : steelFor[mask]) << "mask " << mask << (tube ? " tube" : " steel");
        }
    }
    auto w = newWorld();
    w->set(0, 0, 5);
    w->set(1, 0, 2);
    w->regrid(1, 0);  // stone is left alone
    EXPECT_EQ(w->get(1, 0), 2);
    w->regrid(0, 0);  // neighbours outside the grid do not count
    EXPECT_EQ(w->get(0, 0), 5);
}

TEST(LevelData, TileClasses) {
    struct Case {
        unsigned char id;
        bool steel, tube, ascii, block, solid, action;
    };
    // The ids sit at the edges of their classes: 50 and 56 are tubes while 57 is already a
    // character, and 96 is the last character. Block and solid are separate questions: 19 and 34
    // are blocks but not solid, tubes are solid but not blocks. Empty tile 0 counts as a
    // character.
    const Case cases[] = {
        {0, false, false, true, false, false, false},   {2, false, false, false, true, true, false},
        {4, false, false, false, false, false, true},   {6, true, false, false, true, true, false},
        {19, false, false, false, true, false, false},  {34, false, false, false, true, false, false},
        {41, false, false, false, false, false, true},  {50, false, true, false, false, true, false},
        {56, false, true, false, false, true, false},   {57, false, false, true, false, false, false},
        {96, false, false, true, false, false, false},  {97, false, false, false, false, false, false},
    };
    auto w = newWorld();
    for (const Case& c : cases) {
        w->set(0, 0, c.id);
        EXPECT_EQ(LevelData::is_steel(c.id), c.steel) << int(c.id);
        EXPECT_EQ(LevelData::is_tube(c.id), c.tube) << int(c.id);
        EXPECT_EQ(LevelData::isASCII(c.id), c.ascii) << int(c.id);
        EXPECT_EQ(LevelData::isBlock(c.id), c.block) << int(c.id);
        EXPECT_EQ(w->tileIsSolid(0, 0), c.solid) << int(c.id);
        EXPECT_EQ(w->tileIsAction(0, 0), c.action) << int(c.id);
    }
    EXPECT_FALSE(w->tileIsSolid(-1, 0));
}

TEST(LevelData, TriggersNeedTwoDifferentEnds) {
    auto w = newWorld();
    w->addTrigger(3, 4, 3, 4);
    EXPECT_EQ(w->getTriggerNumber(), 0u);
    w->addTrigger(1, 1, 8, 8);
    w->addTrigger(2, 2, 8, 8);
    w->addTrigger(2, 2, 3, 3);
    // Removes the triggers that have an end at (8, 8), here two at once. The one from (2, 2) to
    // (3, 3) stays, although it shares its start with a deleted one.
    w->deleteTrigger(8, 8);
    ASSERT_EQ(w->getTriggerNumber(), 1u);
    const Trigger t = w->getTriggerAtPosition(0);
    EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}), (std::vector<int>{2, 2, 3, 3}));
    // An index past the end yields a trigger with -5 in each coordinate instead of failing.
    const Trigger none = w->getTriggerAtPosition(1);
    EXPECT_EQ((std::vector<int>{none.x1, none.y1, none.x2, none.y2}), (std::vector<int>{-5, -5, -5, -5}));
}

TEST(LevelData, SavePointsAreUniqueByPositionAndByName) {
    auto w = newWorld();
    w->setSavePoint(5, 5, "A");
    w->setSavePoint(5, 5, "A");
    EXPECT_EQ(w->getSavePointCount(), 1u);
    w->setSavePoint(5, 5, "B");  // renames
    EXPECT_EQ(w->getSavePointNameFromPosition(5, 5), "B");
    EXPECT_EQ(w->getSavePointPositionFromName("A"), sf::Vector2i(-1, -1));
    w->setSavePoint(9, 9, "B");  // moves
    EXPECT_EQ(w->getSavePointCount(), 1u);
    EXPECT_EQ(w->getSavePointPositionFromName("B"), sf::Vector2i(9, 9));
    EXPECT_EQ(w->getSavePointNameFromPosition(5, 5), "");
    w->setSavePoint(1, 1, "C");
    EXPECT_EQ(w->getSavePointNameFromIndex(1), "C");
    EXPECT_EQ(w->getSavePointPositionFromIndex(1), sf::Vector2i(1, 1));
    EXPECT_EQ(w->getSavePointNameFromIndex(2), "");
    EXPECT_EQ(w->getSavePointPositionFromIndex(2), sf::Vector2i(-1, -1));
    // An empty name deletes the save point at that position, so "B" goes and "C" remains.
    w->setSavePoint(9, 9, "");  // deletes
    EXPECT_EQ(w->getSavePointCount(), 1u);

    // The player start answers to the special name, even where a save point lies.
    w->setPlayerStart(1, 1);
    EXPECT_EQ(w->getSavePointNameFromPosition(1, 1), LevelData::SPAWN_NAME);
    EXPECT_EQ(w->getSavePointPositionFromName(LevelData::SPAWN_NAME), sf::Vector2i(1, 1));
    EXPECT_EQ(w->getSavePointPositionFromName("C"), sf::Vector2i(1, 1));
}

TEST(LevelData, BackupsRecordChangesSinceTheLastSave) {
    auto w = newWorld();
    w->set(4, 4, 3);
    w->setColor(4, 4, 2);
    w->changeTileAt(4, 4, 9, 1);  // backup mode off: changed, nothing recorded
    EXPECT_EQ(w->get(4, 4), 9);
    EXPECT_TRUE(w->getPriorValues().empty());

    // The prior list keeps the first old value of a tile and the pending list the last new one.
    // Going 9, 17, 3 therefore leaves one prior record with tile 9 and colour 1, and one pending
    // record with tile 3.
    w->setBackupMode(true);
    w->changeTileAt(4, 4, 17, 5);
    w->changeTileAt(4, 4, 3, 6);
    ASSERT_EQ(w->getPriorValues().size(), 1u);
    EXPECT_EQ(w->getPriorValues()[0].z, 9);
    EXPECT_EQ(w->getPriorValues()[0].w, 1);
    ASSERT_EQ(w->getPendingChanges().size(), 1u);
    EXPECT_EQ(w->getPendingChanges()[0].z, 3);

    w->restore();  // the player died: back to the state of the last save
    EXPECT_EQ(w->get(4, 4), 9);
    EXPECT_EQ(w->getColor(4, 4), 1);
    EXPECT_TRUE(w->getPriorValues().empty());
    EXPECT_TRUE(w->getPendingChanges().empty());
    EXPECT_TRUE(w->getBackupMode());

    // Two saves of one position keep only the newer committed record.
    w->changeTileAt(4, 4, 17, 5);
    w->changeTileAt(7, 7, 2, 0);
    // backupBackups copies the pending changes to the saved list, then clearBackups empties the
    // prior and pending lists. The second round drops the older record of (4, 4) and appends the
    // new one, so (7, 7) moves to the front.
    w->backupBackups();
    w->clearBackups();
    w->changeTileAt(4, 4, 3, 6);
    w->backupBackups();
    ASSERT_EQ(w->getSavedChanges().size(), 2u);
    EXPECT_EQ(w->getSavedChanges()[0].x, 7);
    EXPECT_EQ(w->getSavedChanges()[1].z, 3);

    // Applied to the world as loaded, saved changes come first and pending ones win.
    w->changeTileAt(4, 4, 26, 8);
    auto fresh = newWorld();
    *fresh = *w;
    // Puts the two tiles back to empty, as in a world just loaded, while the copied lists stay.
    // For (4, 4) the saved 3 is written first and the pending 26 after it; the reverse order would
    // bring back the older tile.
    for (int p : {4, 7}) fresh->set(p, p, 0);
    fresh->applyAllChanges();
    EXPECT_EQ(fresh->get(4, 4), 26);
    EXPECT_EQ(fresh->getColor(4, 4), 8);
    EXPECT_EQ(fresh->get(7, 7), 2);
    EXPECT_TRUE(fresh->getBackupMode());
}

TEST(LevelData, ExtentsOnlyGrowAndClearKeepsHistory) {
    auto w = newWorld();
    EXPECT_EQ(w->getoptimalwidth(), 1u);
    EXPECT_EQ(w->getoptimalheight(), 1u);
    w->set(40, 3, 2);
    EXPECT_EQ(w->getoptimalwidth(), 41u);
    // Erasing the outermost tile does not shrink the extent, which stays at 41 x 4 even through
    // clear.
    w->set(40, 3, 0);
    EXPECT_EQ(w->getoptimalwidth(), 41u);
    EXPECT_EQ(w->getoptimalheight(), 4u);

    w->setInEditor(true);
    w->increaseUndoLevel();
    w->set(2, 2, 30);
    w->setViewID(1, 1, 4);
    w->addTrigger(1, 1, 2, 2);
    w->setSavePoint(3, 3, "S");
    w->setBackupMode(true);
    w->changeTileAt(5, 5, 2, 2);
    const auto records = w->getUndoRecords().size();
    // The editor is off during the clear, so the record count compared below is that of the
    // earlier edits.
    w->setInEditor(false);
    w->clear(0);
    EXPECT_EQ(w->get(2, 2), 0);
    EXPECT_EQ(w->getViewID(1, 1), 255);
    EXPECT_EQ(w->getTriggerNumber(), 0u);
    EXPECT_EQ(w->getSavePointCount(), 0u);
    EXPECT_TRUE(w->getPriorValues().empty());
    // A cleared world has its start at (-1, -1), unlike a new one, which has (-2, -2).
    EXPECT_EQ(w->getPlayerStart(), sf::Vector2i(-1, -1));
    EXPECT_EQ(w->getLiveOrbCount(), 0);
    EXPECT_EQ(w->getUndoRecords().size(), records);
    EXPECT_EQ(w->getoptimalwidth(), 41u);
}

TEST(LevelData, ACopyIsIndependentAndComplete) {
    auto a = newWorld();
    a->setInEditor(true);
    a->increaseUndoLevel();
    a->set(7, 8, 102);
    a->setExtra(7, 8, 0x35);
    a->setViewID(0, 0, 1);
    a->addTrigger(1, 2, 3, 4);
    a->setSavePoint(6, 6, "cave");
    a->setPlayerStart(2, 3);
    a->setBackupMode(true);
    a->changeTileAt(9, 9, 2, 3);

    auto b = newWorld();
    *b = *a;
    // Changes the source after the copy; if the two shared storage, the tile, the live count or
    // the undo list of the copy would change with it.
    a->set(7, 8, 0);
    EXPECT_EQ(b->get(7, 8), 102);
    EXPECT_EQ(b->getExtra(7, 8), 0x35);
    EXPECT_EQ(b->getViewID(0, 0), 1);
    EXPECT_EQ(b->getTriggerNumber(), 1u);
    EXPECT_EQ(b->getSavePointPositionFromName("cave"), sf::Vector2i(6, 6));
    EXPECT_EQ(b->getPlayerStart(), sf::Vector2i(2, 3));
    EXPECT_EQ(b->getPendingChanges().size(), 1u);
    EXPECT_EQ(b->getUndoRecords().size(), 3u);
    EXPECT_EQ(b->getLiveCollectionCount(), 1);
    EXPECT_TRUE(b->getBackupMode());
    EXPECT_TRUE(b->getInEditor());
}
