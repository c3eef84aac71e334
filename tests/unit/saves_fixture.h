#pragma once
// A small custom world on disk in a temporary data folder, played headless in slot 0, with
// helpers to read and write the slot file and to build expected bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/PCmain.h"
#include "app/RunOptions.h"
#include "gameplay/cEntity.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"
#include "world/WFile.h"

namespace fs = std::filesystem;

namespace savestest {

using Bytes = std::vector<unsigned char>;

// Expected file bytes, written independently of WFile and SerializedBuffer.
struct ByteWriter {
    Bytes out;
    ByteWriter& u32(uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
        return *this;
    }
    ByteWriter& u8(unsigned char v) {
        out.push_back(v);
        return *this;
    }
    ByteWriter& str(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& byteRecord(const std::string& key, unsigned char v) { return u8(0).str(key).u8(v); }
    ByteWriter& stringRecord(const std::string& key, const std::string& v) { return u8(2).str(key).str(v); }
    ByteWriter& floatRecord(const std::string& key, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u8(1).str(key);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(bits >> shift));
        return *this;
    }
    ByteWriter& intRecord(const std::string& key, int v) { return u8(3).str(key).u32(static_cast<uint32_t>(v)); }
    ByteWriter& raw(const Bytes& b) {
        out.insert(out.end(), b.begin(), b.end());
        return *this;
    }
};

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace savestest

using namespace savestest;

// The world "fixture": one room of two chunks (view 1) with a floor on row 6, the player start at
// (2, 5), the save point "A" at (20, 5), a green item at (6, 5), a slime at (10, 5) and a second
// room (view 2) to the right.
class SavedGameTest : public ::testing::Test {
protected:
    // One folder per test: ctest runs the tests of this binary in parallel processes.
    std::string dataDir = std::string(QV_TEST_TMP "/saves-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Game game{&eng};
    std::unique_ptr<scLevel> level;

    static constexpr int kItemX = 6, kItemY = 5;
    static constexpr int kSaveX = 20, kSaveY = 5;

    void SetUp() override {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir + "/Quorvant Data/levels");
        fs::create_directories(dataDir + "/Quorvant Data/saves");
        setDocumentFolderOverride(dataDir);
        GAMEOPTIONSSTRUCT::graphicsMode = 0;
        GAMEOPTIONSSTRUCT::soundEnabled = 0;
        GAMEOPTIONSSTRUCT::musicEnabled = 0;
        std::srand(1);
        setCurrentInput(InputSnapshot{});
        obtainLevelFromData = false;
        levelPointerToUse = nullptr;
        runOptions.playFile.clear();
        SAVEDGAMESLOT = 0;
        game.setSaveDataName("fixture");
        ASSERT_TRUE(fixtureWorld()->saveToFile(dataDir + "/Quorvant Data/levels/fixture.dat"));
    }

    void TearDown() override {
        endLevel();
        setCurrentInput(InputSnapshot{});
        setDocumentFolderOverride("");
        setResourceFolderOverride("");
        SAVEDGAMESLOT = 0;
        SAVEDGAMESTATS = 1;
        obtainLevelFromData = false;
        runOptions.playFile.clear();
    }

    static std::unique_ptr<LevelData> fixtureWorld() {
        auto w = std::make_unique<LevelData>();
        w->setPlayerStart(2, 5);
        for (int x = 0; x < 45; ++x) {
            w->set(x, 6, TILE_STONE);
            w->setColor(x, 6, 11);
        }
        w->set(kItemX, kItemY, TILE_COLLECTION);
        w->setColor(kItemX, kItemY, 6);
        w->set(kSaveX, kSaveY, TILE_SAVE_LOCATION);
        w->setColor(kSaveX, kSaveY, 14);
        w->setSavePoint(kSaveX, kSaveY, "A");
        w->set(10, 5, TILE_SLIME);
        w->setColor(10, 5, 6);
        w->setViewID(0, 0, 1);
        w->setViewID(1, 0, 1);
        w->setViewID(2, 0, 2);
        return w;
    }

    std::string slotPath() const { return dataDir + "/Quorvant Data/saves/fixture_slot1.sav"; }
    std::string emergencyPath() const { return dataDir + "/Quorvant Data/saves/sudden.stop"; }
    // A file for the test's own scratch bytes, outside the data folder.
    std::string scratch(const std::string& name) const { return dataDir + "-" + name; }

    // SAVEDGAMESTATS: 0 loads the slot, 1 starts a new game.
    scLevel& startLevel(int stats) {
        endLevel();
        SAVEDGAMESTATS = stats;
        level = std::make_unique<scLevel>(&game);
        level->start();
        level->powerupSound = nullptr;
        return *level;
    }
    void endLevel() {
        if (!level) return;
        level->end();
        level.reset();
    }

    void frame(const InputSnapshot& in = InputSnapshot{}) {
        setCurrentInput(in);
        level->run();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A pick-up as the player makes it: the tile goes through changeTileAt so that a death
    // brings it back.
    void collectItem() {
        level->levelData.changeTileAt(kItemX, kItemY, 0, 0);
        level->hiddenCubes += 1;
    }

    // Runs frames until the death sparkle has gone and the player stands again.
    void dieAndRespawn() {
        level->killPlayer();
        frame();
        ASSERT_EQ(level->player, nullptr);
        for (int i = 0; i < 60 && !level->player; ++i) frame();
        ASSERT_NE(level->player, nullptr);
    }

    // Every entity's record, in list order, as the bytes of its file form.
    static std::vector<Bytes> entityRecords(scLevel& lv, const std::string& scratch) {
        std::vector<Bytes> records;
        for (cEntity* e : lv.entities) {
            SerializedBuffer b;
            e->serialize(&b);
            WFile f;
            f.open(scratch, FILEIO_WRITE);
            b.writeBufferToFile(&f);
            f.close();
            records.push_back(readBytes(scratch));
        }
        return records;
    }
};
