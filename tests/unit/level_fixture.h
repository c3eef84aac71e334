#pragma once
// Small worlds built in code and played headless, one scripted frame at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

class LevelTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelData> world = std::make_unique<LevelData>();
    Game game{&eng};
    std::unique_ptr<scLevel> level;

    void SetUp() override
    {
        std::filesystem::create_directories(QV_TEST_TMP "/gameplay-data");
        setDocumentFolderOverride(QV_TEST_TMP "/gameplay-data");
        GAMEOPTIONSSTRUCT::graphicsMode = 0;
        GAMEOPTIONSSTRUCT::soundEnabled = 0;
        GAMEOPTIONSSTRUCT::musicEnabled = 0;
        std::srand(1);
        setCurrentInput(InputSnapshot{});
        world->setPlayerStart(2, 5);
        row(0, 14, 6, TILE_STONE);  // a floor under the start
    }

    void TearDown() override
    {
        if (level) level->end();
        obtainLevelFromData = false;
        levelPointerToUse = nullptr;
        runOptions.playFile.clear();
        setCurrentInput(InputSnapshot{});
    }

    void put(int x, int y, unsigned char tile, unsigned char colour = 11)
    {
        world->set(x, y, tile);
        world->setColor(x, y, colour);
    }
    void row(int x0, int x1, int y, unsigned char tile, unsigned char colour = 11)
    {
        for (int x = x0; x <= x1; ++x) put(x, y, tile, colour);
    }

    // Starts a new game on the world as the editor's test play does, or on the
    // world file named by runOptions.playFile.
    void startLevel(bool fromEditor = true)
    {
        obtainLevelFromData = fromEditor;
        levelPointerToUse = fromEditor ? world.get() : nullptr;
        SAVEDGAMESLOT = 0xFFFFFFFF;
        SAVEDGAMESTATS = 1;
        level = std::make_unique<scLevel>(&game);
        level->start();
        // The pause after a pick-up lasts as long as the powerup sound; without one it is
        // the shortest pause that still ends.
        level->powerupSound = nullptr;
    }

    cPlayer* player() { return dynamic_cast<cPlayer*>(level->getPlayerPtr()); }

    // Keys held in the frame: L R J A P.
    static InputSnapshot keys(const std::string& held)
    {
        InputSnapshot in;
        in.left = held.find('L') != std::string::npos;
        in.right = held.find('R') != std::string::npos;
        in.jump = held.find('J') != std::string::npos;
        in.action = held.find('A') != std::string::npos;
        in.pause = held.find('P') != std::string::npos;
        return in;
    }
    void frame(const std::string& held = "")
    {
        setCurrentInput(keys(held));
        level->run();
    }
    void frames(int n, const std::string& held = "")
    {
        for (int i = 0; i < n; ++i) frame(held);
    }
    // Press and release, for menus and dialogs.
    void tap(const std::string& held)
    {
        frame(held);
        frame();
    }
};

// A bare entity of a given kind for collision and update-order tests.
class ProbeEntity : public cEntity {
public:
    ProbeEntity(scLevel* lvl, const std::string& kind, float px, float py, int size = 24) : cEntity(lvl)
    {
        type = kind;
        x = px;
        y = py;
        hitbox(size, size, 0, 0);
    }
    void setMask(int w, int h, int xo, int yo) { hitbox(w, h, xo, yo); }
    Hitbox& rawMask() { return mask; }
};
