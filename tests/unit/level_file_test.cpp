/*
 * Checks the binary form of a world, both the level file and the separate block of backup lists.
 * Worlds are saved and compared with byte strings put together by hand, and such strings, some of
 * them damaged, are written to a scratch file and loaded. Numbers are 32 bits with the high byte
 * first. A level holds version, start, width and height, then tile and extra byte pairs row by
 * row, triggers, the view plane and save points. No section has a marker or offset, so a reader
 * that takes one byte too many or too few misreads what follows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WorldTestFiles.h"
#include "world/LevelData.h"
#include "world/WFile.h"

using namespace worldtest;

namespace {

std::unique_ptr<LevelData> newWorld() { return std::make_unique<LevelData>(); }

Bytes levelBytes(LevelData& w) {
    // Saves through a handle instead of a path, so the bytes can be compared without a level file.
    return bytesWritten([&](WFile& f) { w.saveToHandle(&f); });
}

// Loads `bytes` as a level file into a new world.
std::unique_ptr<LevelData> loaded(const Bytes& bytes, const std::string& name = "level.dat") {
    // The default name is shared, so a later call overwrites the file of an earlier one; the world
    // returned no longer needs it.
    const std::string path = scratchDir() + "/" + name;
    writeBytes(path, bytes);
    auto w = newWorld();
    // Holds for damaged content too: loadFromFile returns true once the file could be opened, even
    // if it is empty or has the wrong version.
    EXPECT_TRUE(w->loadFromFile(path));
    return w;
}

// Header of a level file: version 1, start (sx, sy), W, H.
Bytes header(uint32_t w, uint32_t h, uint32_t sx = 0, uint32_t sy = 0) {
    // Size comes first in the parameters because the start is often left out, but in the file the
    // start precedes the size.
    return concat({u32(1), u32(sx), u32(sy), u32(w), u32(h)});
}

// The empty tail: no triggers, one view byte of "no view", no save points.
const Bytes kEmptyTail = concat({u32(0), u32(1), u32(1), {0xFF}, u32(0)});

}  // namespace

TEST(LevelFile, EmptyWorldIsThirtyNineBytes) {
    auto w = newWorld();
    // Even an empty world stores one tile pair and one view byte. The start (-2, -2) appears as
    // two's complement, FF FF FF FE twice. The sum is 4 + 8 + 8 + 2 + 4 + 8 + 1 + 4 = 39.
    const Bytes expected = concat({u32(1), {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE}, u32(1), u32(1),
                                   {0, 0}, u32(0), u32(1), u32(1), {0xFF}, u32(0)});
    ASSERT_EQ(expected.size(), 39u);
    EXPECT_EQ(levelBytes(*w), expected);
}

TEST(LevelFile, StoresOnlyTheUsedRectangleOfTilesAndViews) {
    auto w = newWorld();
    w->set(4, 2, 2);
    w->setColor(4, 2, 3);
    w->setExtraBit(4, 2, 0, 1);
    w->setViewID(3, 1, 7);
    const Bytes bytes = levelBytes(*w);
    // The tile at (4, 2) makes the stored rectangle 5 x 3, hence 15 pairs after the 20 bytes of
    // header.
    const std::size_t tilesAt = 20, pairs = 5 * 3;
    ASSERT_EQ(bytes.size(), 20 + 2 * pairs + 4 + 8 + 8 + 4);
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 20), concat({u32(5), u32(3)}));
    // Rows follow one another, so (4, 2) is pair 2 * 5 + 4 = 14, at byte 48. Its extra byte 0x13
    // is extra bit 0 (0x10) plus colour 3.
    const std::size_t pair = tilesAt + 2 * (2 * 5 + 4);
    EXPECT_EQ(bytes[pair], 0x02);
    EXPECT_EQ(bytes[pair + 1], 0x13);
    // Skips the four bytes of the trigger count, which is zero here.
    const std::size_t viewsAt = tilesAt + 2 * pairs + 4;
    EXPECT_EQ(Bytes(bytes.begin() + viewsAt, bytes.end()),
              concat({u32(4), u32(2), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}, u32(0)}));
}

TEST(LevelFile, WritesEveryFieldOfASmallWorldWhereItBelongs) {
    // Every number differs, so a field written in another's place shows.
    auto w = newWorld();
    w->setPlayerStart(3, 4);
    w->set(1, 0, 2);
    w->setColor(1, 0, 3);
    w->set(0, 1, 102);
    w->setColor(0, 1, 6);
    w->setExtraBit(0, 1, 1, 1);
    w->addTrigger(5, 6, 7, 8);
    w->setViewID(1, 0, 7);
    w->setSavePoint(9, 10, "AB");
    // Fixed bytes catch what a round trip can't: a save and a load that swap the same two fields
    // would still agree with each other. Tile 102 is 0x66, and its extra byte 0x26 is extra bit 1
    // (0x20) plus colour 6.
    const Bytes expected = concat({u32(1), u32(3), u32(4), u32(2), u32(2),
                                   {0x00, 0x00, 0x02, 0x03, 0x66, 0x26, 0x00, 0x00},
                                   u32(1), u32(5), u32(6), u32(7), u32(8),
                                   u32(2), u32(1), {0xFF, 0x07},
                                   u32(1), u32(9), u32(10), u32(2), {'A', 'B'}});
    EXPECT_EQ(levelBytes(*w), expected);
    auto back = loaded(expected);
    ASSERT_EQ(back->getTriggerNumber(), 1u);
    const auto t = back->getTriggerAtPosition(0);
    EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(back->getPlayerStart(), sf::Vector2i(3, 4));
    EXPECT_EQ(back->getSavePointPositionFromName("AB"), sf::Vector2i(9, 10));
    EXPECT_EQ(back->getExtra(0, 1), 0x26);
    EXPECT_EQ(back->getViewID(1, 0), 7);
}

TEST(LevelFile, RoundTripsEveryPartOfAWorld) {
    auto a = newWorld();
    // The formula keeps ids within 1 to 250, so no tile is empty by accident; x = 291 gives 42.
    // None of them comes out as 30 or 102, on which the totals of one orb and one green item below
    // depend.
    for (int x = 0; x < 1024; x += 97) a->set(x, x / 2, static_cast<unsigned char>(x % 250 + 1));
    a->set(1023, 511, 30);
    a->set(20, 20, 102);
    a->setExtra(20, 20, 0xA5);
    // View 0 is a real view and must survive as such, apart from 255 for no view.
    a->setViewID(68, 63, 0);
    a->setViewID(5, 9, 200);
    a->addTrigger(1, 2, 3, 4);
    // A negative coordinate has to come back signed, although it is stored as 32 plain bits.
    a->addTrigger(-7, 0, 1023, 511);
    a->setSavePoint(10, 11, "Tower");
    a->setSavePoint(12, 13, std::string(1100, 'L'));  // names are cut to 1024 bytes
    a->setPlayerStart(6, 7);
    const Bytes bytes = levelBytes(*a);

    auto b = loaded(bytes);
    for (int y = 0; y < LevelData::HEIGHT; ++y)
        for (int x = 0; x < LevelData::WIDTH; ++x) {
            ASSERT_EQ(b->get(x, y), a->get(x, y)) << x << "," << y;
            ASSERT_EQ(b->getExtra(x, y), a->getExtra(x, y)) << x << "," << y;
        }
    // 69 x 64 chunks cover the grid: 1024 / 15 rounded up, and 512 / 8.
    for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 69; ++cx) ASSERT_EQ(b->getViewID(cx, cy), a->getViewID(cx, cy));
    ASSERT_EQ(b->getTriggerNumber(), 2u);
    EXPECT_EQ(b->getTriggerAtPosition(1).x1, -7);
    EXPECT_EQ(b->getTriggerAtPosition(1).y2, 511);
    EXPECT_EQ(b->getSavePointPositionFromName("Tower"), sf::Vector2i(10, 11));
    EXPECT_EQ(b->getSavePointNameFromIndex(1), std::string(1024, 'L'));
    EXPECT_EQ(b->getPlayerStart(), sf::Vector2i(6, 7));
    EXPECT_EQ(b->getOrbCount(), 1u);
    EXPECT_EQ(b->getCollectionCount(), 1u);
    EXPECT_EQ(b->getLiveOrbCount(), 1);
    EXPECT_TRUE(b->getBackupMode());
    // Saving the loaded world again must give the same bytes, which also covers fields not
    // compared above.
    EXPECT_EQ(levelBytes(*b), bytes);
}

TEST(LevelFile, WideRowsAreReadWholeSoTheRestStaysInStep) {
    // W = 1030: columns 1024-1029 are read, counted and dropped.
    Bytes row;
    // Columns 1020 to 1029 hold orbs, so four per row fall inside the grid and six outside. Were
    // the extra columns left unread, their 12 bytes per row would be taken for the next row or the
    // trigger count.
    for (int x = 0; x < 1030; ++x) row.insert(row.end(), {static_cast<unsigned char>(x >= 1020 ? 30 : 2), 1});
    const Bytes bytes = concat({header(1030, 2), row, row,
                                u32(1), u32(1), u32(2), u32(3), u32(4),  // one trigger
                                u32(1), u32(1), {9}, u32(1), u32(5), u32(6), u32(1), text("s")});
    auto w = loaded(bytes);
    EXPECT_EQ(w->get(1019, 1), 2);
    EXPECT_EQ(w->get(1023, 1), 30);
    EXPECT_EQ(w->getOrbCount(), 20u);       // ten per row, six of them outside the grid
    EXPECT_EQ(w->getLiveOrbCount(), 8);     // only those inside the grid
    EXPECT_EQ(w->getTriggerAtPosition(0).y2, 4);
    EXPECT_EQ(w->getViewID(0, 0), 9);
    EXPECT_EQ(w->getSavePointPositionFromName("s"), sf::Vector2i(5, 6));
}

TEST(LevelFile, LoadingTwiceGivesTheSameTotalsAndKeepsTheEditorFlag) {
    auto a = newWorld();
    a->set(1, 1, 30);
    a->set(2, 1, 110);
    a->set(3, 1, 102);
    a->set(4, 1, 102);
    const std::string path = scratchDir() + "/twice.dat";
    ASSERT_TRUE(a->saveToFile(path));

    auto w = newWorld();
    // The file covers only 5 x 2 tiles, so (1000, 500) is emptied only if loading clears the whole
    // grid first.
    w->set(1000, 500, 2);  // what the world held before is gone after a load
    w->setExtra(1000, 500, 9);
    w->setViewID(60, 60, 3);
    w->setInEditor(true);
    // The second load shows that the totals start again from zero; adding up would give 2 orbs and
    // 4 green items.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(w->loadFromFile(path));
        EXPECT_EQ(w->getOrbCount(), 1u);
        EXPECT_EQ(w->getCollectionCount(), 2u);
        EXPECT_EQ(w->getCollectionRedCount(), 1u);
        EXPECT_EQ(w->getLiveCollectionCount(), 2);
    }
    EXPECT_TRUE(w->getInEditor());
    EXPECT_TRUE(w->getUndoRecords().empty());  // loading is not an editing action
    EXPECT_EQ(w->get(1000, 500), 0);
    EXPECT_EQ(w->getExtra(1000, 500), 0);
    EXPECT_EQ(w->getViewID(60, 60), 255);
    EXPECT_EQ(w->getViewDataWidth(), 1u);
}

TEST(LevelFile, WrongVersionsAndMissingFiles) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"version 2", concat({u32(2), header(1, 1), {5, 5}, kEmptyTail})},
        {"empty file", {}},
        {"three bytes", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = loaded(c.bytes);
        EXPECT_EQ(w->getoptimalwidth(), 1u);
        EXPECT_EQ(w->get(0, 0), 0);
        // (-1, -1) is the start of a cleared world, so the old content is gone even when the
        // version is refused.
        EXPECT_EQ(w->getPlayerStart(), sf::Vector2i(-1, -1));
        EXPECT_EQ(w->getTriggerNumber(), 0u);
    }

    auto kept = newWorld();
    kept->set(3, 3, 2);
    kept->setBackupMode(true);
    EXPECT_FALSE(kept->loadFromFile(scratchDir() + "/missing.dat"));
    EXPECT_EQ(kept->get(3, 3), 2);
    // A missing file leaves the tiles as they were, but backup mode is switched off all the same.
    EXPECT_FALSE(kept->getBackupMode());

    EXPECT_FALSE(kept->saveToFile(scratchDir() + "/no-folder/level.dat"));
}

TEST(LevelFile, CountsBeyondTheContentStopAtTheEnd) {
    const uint32_t huge = 0xFFFFFFFF;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The checks after the loop pick cases by index, so keep the order when adding one. Rows of
    // width zero use up no bytes; a loop that waits only for the end of the file would run through
    // some four billion of them.
    const Case cases[] = {
        // The 39-byte file of an empty world, but claiming the largest W and H.
        {"W and H", concat({header(huge, huge, 3, 4), {30, 0}, u32(0), u32(1), u32(1), {0xFF}, u32(0)})},
        {"H only", concat({header(0, huge), kEmptyTail})},
        {"W only", concat({header(huge, 1), {2, 1}})},
        {"triggers", concat({header(1, 1), {0, 0}, u32(huge), u32(1), u32(1), u32(2), u32(2)})},
        {"views", concat({header(1, 1), {0, 0}, u32(0), u32(huge), u32(huge), {4, 4}})},
        {"view rows of zero", concat({header(1, 1), {0, 0}, u32(0), u32(0), u32(huge)})},
        {"save points", concat({header(1, 1), {0, 0}, u32(0), u32(1), u32(1), {0xFF}, u32(huge),
                                u32(1), u32(2), u32(huge), text("abc")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = loaded(c.bytes);
        // A successful load leaves backup mode on, so this shows that loading went through to its
        // end.
        EXPECT_TRUE(w->getBackupMode());
        EXPECT_LE(w->getTriggerNumber(), 1u);
        EXPECT_LE(w->getSavePointCount(), 1u);
    }
    EXPECT_EQ(loaded(cases[0].bytes)->getOrbCount(), 1u);
    EXPECT_EQ(loaded(cases[0].bytes)->getPlayerStart(), sf::Vector2i(3, 4));
    EXPECT_EQ(loaded(cases[2].bytes)->getColor(0, 0), 1);
    EXPECT_EQ(loaded(cases[4].bytes)->getViewID(1, 0), 4);
    // The claimed width is never reached: the two bytes fill (0, 0) and (1, 0), and row 1 stays
    // without a view.
    EXPECT_EQ(loaded(cases[4].bytes)->getViewID(0, 1), 255);
    // The name claims far more bytes than remain and keeps the three that are there.
    EXPECT_EQ(loaded(cases[6].bytes)->getSavePointNameFromIndex(0), "abc");
}

TEST(LevelFile, BackupsBlockRoundTrips) {
    auto empty = newWorld();
    // Three counts of zero, four bytes each.
    EXPECT_EQ(bytesWritten([&](WFile& f) { empty->saveBackupsAndStuff(&f); }), Bytes(12, 0));

    auto a = newWorld();
    a->setBackupMode(true);
    a->changeTileAt(3, 4, 17, 5);
    // Moves the first change to the saved list, so that the three lists differ in content and a
    // mix-up of their order would show.
    a->backupBackups();
    a->clearBackups();
    a->changeTileAt(1023, 511, 9, 13);
    const Bytes bytes = bytesWritten([&](WFile& f) { a->saveBackupsAndStuff(&f); });
    EXPECT_EQ(bytes, concat({u32(1), u32(1023), u32(511), {0, 0},      // prior value
                             u32(1), u32(1023), u32(511), {9, 13},     // pending change
                             u32(1), u32(3), u32(4), {17, 5}}));       // saved change

    auto b = newWorld();
    b->setBackupMode(true);
    b->changeTileAt(0, 0, 2, 2);  // replaced by what is read
    WFile in;
    // The 77 behind the block is a marker: it is read back correctly only if loading takes exactly
    // the block's 42 bytes.
    openWith(in, concat({bytes, u32(77)}));
    b->loadBackupsAndStuff(&in);
    EXPECT_EQ(in.getuint(), 77u);
    ASSERT_EQ(b->getPriorValues().size(), 1u);
    EXPECT_EQ(b->getPendingChanges()[0].w, 13);
    EXPECT_EQ(b->getSavedChanges()[0].z, 17);
    b->applyAllChanges();
    EXPECT_EQ(b->get(3, 4), 17);
    EXPECT_EQ(b->get(1023, 511), 9);

    WFile damaged;
    // One whole record follows a huge count, then the data ends. That record is kept, and the
    // other two lists come out empty instead of keeping their earlier entries.
    openWith(damaged, concat({u32(0xFFFFFFFF), u32(1), u32(2), {3, 4}}), "damaged.bin");
    b->loadBackupsAndStuff(&damaged);
    EXPECT_EQ(b->getPriorValues().size(), 1u);
    EXPECT_TRUE(b->getPendingChanges().empty());
    EXPECT_TRUE(b->getSavedChanges().empty());
}
