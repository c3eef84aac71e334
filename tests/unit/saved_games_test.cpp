// Saved games: round trips of both kinds of save, the file form byte by byte, and hostile files.
#include "saves_fixture.h"

#include <cmath>

#include "creatures/EntityFactory.h"

namespace {

// Every class a saved game can name, in the registry's order.
const char* const kAllClassIDs[] = {
    "cBullet",      "cCrawler",    "cDragon",      "cDragonFireball", "cHive",          "cKnightBoss",
    "cKnightBossLaser", "cPlayer", "cSlime",       "cSlugBoss",       "cSparkle",       "cSuperBullet",
    "cYeti",        "cEyeBoss",    "cEyeBossBullet", "cGhostBoss",    "cShootBlock",    "cCowBoss",
    "cSteakBoss",   "cWalker",     "cMoonMan",     "cEyegon",         "cBee",           "cMummyBoss",
    "cMummyBossBullet", "cOedKing",
};

int countClass(scLevel& lv, const std::string& type) {
    int n = 0;
    for (cEntity* e : lv.entities) n += e->getType() == type;
    return n;
}

// Buffer A of a save as the file holds it: one byte record, one string record, then the integer
// records in ascending key order.
ByteWriter& bufferA(ByteWriter& w, unsigned char powerups, int hp, int maxHp, int cubes, int red,
                    int timer, int health, int deaths, int damage, int shots, int seconds, int tick,
                    int kills, const std::string& location, const std::string* visited = nullptr) {
    w.u32(visited ? 15 : 14).byteRecord("powerupsBackup", powerups).stringRecord("lastSaveLocation", location);
    if (visited) w.stringRecord("visitedChunks", *visited);
    return w.intRecord("hiddenCubesBackup", cubes)
        .intRecord("hiddenCubesRedBackup", red)
        .intRecord("playerHPBackup", hp)
        .intRecord("playerMaxHPBackup", maxHp)
        .intRecord("powerupIsHealth", health)
        .intRecord("powerupTimer", timer)
        .intRecord("statisticDamageTaken", damage)
        .intRecord("statisticDeaths", deaths)
        .intRecord("statisticEnemiesKilled", kills)
        .intRecord("statisticShotsFired", shots)
        .intRecord("statisticTimeSeconds", seconds)
        .intRecord("statisticTimeTick", tick);
}

// The head of a save file up to the marker, for hand-made files.
ByteWriter saveHead(const std::string& world, const std::string& location, const std::string& marker) {
    ByteWriter w;
    w.u32(0xDEADBEEF).str(world);
    bufferA(w, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, location);
    w.u32(0).u32(0).u32(0);  // empty backups block
    w.str(marker);
    return w;
}

}  // namespace

TEST_F(SavedGameTest, SavePointSaveHealsAndLoadsAtThatSavePoint) {
    scLevel& lv = startLevel(1);
    frames(3);
    collectItem();
    lv.playerMaxHP = 8;
    lv.playerHP = 3;
    lv.statisticDeaths = 4;
    lv.activateSaveMachine("A");
    lv.saveGameToFile(2);
    EXPECT_EQ(lv.playerHP, 8u);

    Bytes file = readBytes(slotPath());
    const std::string marker = "WOOGAWOOGAWOO";
    ASSERT_GE(file.size(), marker.size());
    EXPECT_EQ(std::string(file.end() - marker.size(), file.end()), marker);

    scLevel& loaded = startLevel(0);
    ASSERT_NE(loaded.player, nullptr);
    EXPECT_EQ(loaded.player->getX(), 24.0f * kSaveX);
    EXPECT_EQ(loaded.player->getY(), 24.0f * kSaveY);
    EXPECT_EQ(loaded.playerHP, 8u);
    EXPECT_EQ(loaded.playerMaxHP, 8u);
    EXPECT_EQ(loaded.hiddenCubes, 1u);
    EXPECT_EQ(loaded.statisticDeaths, 4);
    EXPECT_EQ(loaded.lastSaveLocation, "A");
    EXPECT_EQ(loaded.levelData.get(kItemX, kItemY), 0) << "the committed pick-up stays collected";
    // The first frame enters the room and fills it with its enemies.
    frame();
    EXPECT_EQ(countClass(loaded, "slime"), 1);
    // A death now goes back to the save point, with the item still collected.
    dieAndRespawn();
    EXPECT_EQ(loaded.levelData.get(kItemX, kItemY), 0);
    EXPECT_EQ(loaded.hiddenCubes, 1u);
}

TEST_F(SavedGameTest, FullSaveKeepsTheRoomAndADeathBringsBackWhatWasCollectedSince) {
    scLevel& lv = startLevel(1);
    frames(3);
    ASSERT_EQ(countClass(lv, "slime"), 1);
    // Move the slime away from its spawn tile so that a refilled room would show.
    cEntity* slime = nullptr;
    for (cEntity* e : lv.entities)
        if (e->getType() == "slime") slime = e;
    slime->setX(24.0f * 13);
    collectItem();
    lv.playerHP = 2;
    lv.statisticShotsFired = 7;
    lv.statisticTimeSeconds = 65;
    lv.saveGameToFile(1);
    std::vector<Bytes> before = entityRecords(lv, scratch("record.bin"));

    scLevel& loaded = startLevel(0);
    EXPECT_EQ(entityRecords(loaded, scratch("record.bin")), before);
    ASSERT_NE(loaded.player, nullptr);
    EXPECT_EQ(loaded.playerHP, 2u);
    EXPECT_EQ(loaded.hiddenCubes, 1u);
    EXPECT_EQ(loaded.statisticShotsFired, 7);
    EXPECT_EQ(loaded.statisticTimeSeconds, 65);
    EXPECT_EQ(loaded.levelData.get(kItemX, kItemY), 0);
    EXPECT_EQ(loaded.cameraX, loaded.player->getX() + 12 - 180);

    // The first frame keeps the loaded enemies instead of refilling the room.
    frame();
    ASSERT_EQ(countClass(loaded, "slime"), 1);
    for (cEntity* e : loaded.entities) {
        if (e->getType() == "slime") {
            EXPECT_GT(e->getX(), 24.0f * 11);
        }
    }

    // Dying goes back to the last save point: the item returns and the count drops.
    dieAndRespawn();
    EXPECT_EQ(loaded.levelData.get(kItemX, kItemY), TILE_COLLECTION);
    EXPECT_EQ(loaded.hiddenCubes, 0u);
    EXPECT_EQ(loaded.playerHP, 5u);
}

TEST_F(SavedGameTest, FullSaveInADoorwayKeepsTheRoomItWasMadeIn) {
    // A slime in the second room (view 2, from x = 720).
    auto w = fixtureWorld();
    w->set(40, 5, TILE_SLIME);
    w->setColor(40, 5, 6);
    ASSERT_TRUE(w->saveToFile(dataDir + "/Quorvant Data/levels/fixture.dat"));
    scLevel& lv = startLevel(1);
    frame();
    lv.player->setX(714);  // less than 12 pixels left of the border: the camera shows view 2
    frame();
    ASSERT_EQ(lv.currentViewID, 2u);
    ASSERT_EQ(countClass(lv, "slime"), 1);
    for (cEntity* e : lv.entities)
        if (e->getType() == "slime") e->setX(24.0f * 34);  // away from its tile
    lv.saveGameToFile(1);

    scLevel& loaded = startLevel(0);
    frame();
    EXPECT_EQ(loaded.currentViewID, 2u);
    ASSERT_EQ(countClass(loaded, "slime"), 1);
    for (cEntity* e : loaded.entities) {
        if (e->getType() == "slime") {
            EXPECT_LT(e->getX(), 24.0f * 36);
        }
    }
}

TEST_F(SavedGameTest, SaveAndExitDuringAPowerupPauseKeepsItsDialog) {
    scLevel& lv = startLevel(1);
    frame();
    lv.obtainPowerup(8);
    lv.powerupTimer = 20;  // a pause as long as a powerup sound
    frames(5);
    lv.saveGameToFile(1);

    scLevel& loaded = startLevel(0);
    ASSERT_GT(loaded.powerupTimer, 1);
    frames(loaded.powerupTimer);
    ASSERT_TRUE(loaded.hasGeneralDialog());
    EXPECT_EQ(loaded.dialogLines[0].front(), "  HOLD THE ");
}

TEST_F(SavedGameTest, EndGamePlaceRewritesTheSlotOnlyWhenTheSaveChanges) {
    scLevel& lv = startLevel(1);
    frame();
    for (cEntity* e : lv.entities)
        if (e->getType() == "slime") e->destroy();  // nothing touches the player
    lv.statisticTimeTick = 0;
    lv.setSpecialAction("GREENENDGAMEPORTAL");
    frame();
    ASSERT_TRUE(fs::exists(slotPath()));
    // A mark in place of the file shows whether it is written again.
    const Bytes mark{'x'};
    writeBytes(slotPath(), mark);
    frames(20);  // standing still within one second of play time
    EXPECT_EQ(readBytes(slotPath()), mark);

    collectItem();
    frame();
    EXPECT_NE(readBytes(slotPath()), mark);  // a change is saved at once
    writeBytes(slotPath(), mark);
    frames(30);  // and so is the next second of the play time
    EXPECT_NE(readBytes(slotPath()), mark);
    const int seconds = lv.statisticTimeSeconds;
    scLevel& loaded = startLevel(0);
    EXPECT_EQ(loaded.statisticTimeSeconds, seconds);
    EXPECT_EQ(loaded.hiddenCubes, 1u);
}

TEST_F(SavedGameTest, FullSaveRoundTripOfEveryEntityClass) {
    scLevel& lv = startLevel(1);
    frames(2);
    for (cEntity* e : lv.entities) delete e;
    lv.entities.clear();
    lv.player = nullptr;
    int i = 0;
    for (const char* id : kAllClassIDs) {
        cEntity* e = createEntityForClassID(&lv, id);
        ASSERT_NE(e, nullptr) << id;
        e->setPosition(30.0f + 7 * i, 40.0f + 3 * i);
        e->setHspeed(0.5f * i);
        lv.entities.push_back(e);
        if (std::string(id) == "cPlayer") lv.player = e;
        ++i;
    }
    lv.saveGameToFile(1);
    std::vector<Bytes> before = entityRecords(lv, scratch("record.bin"));

    scLevel& loaded = startLevel(0);
    ASSERT_EQ(loaded.entities.size(), std::size(kAllClassIDs));
    EXPECT_EQ(entityRecords(loaded, scratch("record.bin")), before);
    ASSERT_NE(loaded.player, nullptr);
    EXPECT_EQ(loaded.player->getX(), 30.0f + 7 * 7);
}

TEST_F(SavedGameTest, FileFormOfBothKindsOfSave) {
    scLevel& lv = startLevel(1);
    lv.powerups = 5;
    lv.hiddenCubes = 2;
    lv.hiddenCubesRed = 1;
    lv.playerMaxHP = 7;
    lv.playerHP = 4;
    lv.statisticDeaths = 1;
    lv.statisticDamageTaken = 2;
    lv.statisticShotsFired = 3;
    lv.statisticTimeSeconds = 4;
    lv.statisticTimeTick = 5;
    lv.statisticEnemiesKilled = 6;
    lv.lastSaveLocation = "A";
    lv.levelData.changeTileAt(kItemX, kItemY, 0, 0);

    // Save point: heals, commits the change into the saved list and ends with its marker.
    lv.visitedMap.mark(0, 0);
    lv.visitedMap.mark(6, 1);
    const std::string visited = "1" + std::string(11, '0') + "8";  // chunks 0 and 69 + 6 = 75: bit 3 of character 12
    ASSERT_EQ(lv.visitedMap.encode(), visited);
    lv.saveGameToFile(2);
    ByteWriter point;
    point.u32(0xDEADBEEF).str("fixture");
    bufferA(point, 5, 7, 7, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, "A", &visited);
    point.u32(0).u32(0).u32(1).u32(kItemX).u32(kItemY).u8(0).u8(0);  // prior, pending, saved
    point.str("WOOGAWOOGAWOO");
    EXPECT_EQ(readBytes(slotPath()), point.out);

    // Full save: buffer B (byte records first, then the integers by key), the count, the records.
    lv.playerHP = 3;
    lv.hiddenCubes = 9;
    lv.saveGameToFile(1);
    Bytes full = readBytes(slotPath());
    ByteWriter head;
    head.u32(0xDEADBEEF).str("fixture");
    bufferA(head, 5, 7, 7, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, "A");
    head.u32(0).u32(0).u32(1).u32(kItemX).u32(kItemY).u8(0).u8(0);
    head.str("OHCRAP");
    head.u32(7)
        .byteRecord("lastPowerup", 0)
        .byteRecord("powerups", 5)
        .stringRecord("visitedChunks", visited)
        .intRecord("hiddenCubes", 9)
        .intRecord("hiddenCubesRed", 1)
        .intRecord("playerHP", 3)
        .intRecord("playerMaxHP", 7);
    head.u32(static_cast<uint32_t>(lv.entities.size()));
    ASSERT_GE(full.size(), head.out.size());
    EXPECT_EQ(Bytes(full.begin(), full.begin() + head.out.size()), head.out);
    // Then one record per entity, the player's naming its class.
    std::string rest(full.begin() + head.out.size(), full.end());
    EXPECT_NE(rest.find("cPlayer"), std::string::npos);
}

TEST_F(SavedGameTest, EmergencySaveGoesToItsOwnFileAndEditorWorldsAreNeverSaved) {
    scLevel& lv = startLevel(1);
    lv.saveGameToFile(0);
    EXPECT_TRUE(fs::exists(emergencyPath()));
    EXPECT_FALSE(fs::exists(slotPath()));

    fs::remove(emergencyPath());
    obtainLevelFromData = true;
    for (int mode : {0, 1, 2}) lv.saveGameToFile(mode);
    obtainLevelFromData = false;
    SAVEDGAMESLOT = 0xFFFFFFFF;
    for (int mode : {1, 2}) lv.saveGameToFile(mode);
    // A level file played from the command line cannot be named by a saved game.
    runOptions.playFile = dataDir + "/Quorvant Data/levels/fixture.dat";
    lv.saveGameToFile(0);
    runOptions.playFile.clear();
    SAVEDGAMESLOT = 0;
    EXPECT_TRUE(fs::is_empty(dataDir + "/Quorvant Data/saves"));
}

TEST_F(SavedGameTest, ResumedEmergencySaveGoesOnSavingIntoItsOwnSlot) {
    SAVEDGAMESLOT = 2;
    scLevel& lv = startLevel(1);
    lv.saveGameToFile(0);
    SAVEDGAMESLOT = 0;  // a fresh start knows no slot
    endLevel();
    SAVEDGAMESTATS = 2;
    level = std::make_unique<scLevel>(&game);
    level->start();
    level->loadGameFromFile(true);
    EXPECT_EQ(SAVEDGAMESLOT, 2u);
    level->saveGameToFile(2);
    EXPECT_TRUE(fs::exists(dataDir + "/Quorvant Data/saves/fixture_slot3.sav"));
    EXPECT_FALSE(fs::exists(slotPath()));

    // An emergency file that names no slot, or none at all, resumes a game that saves nowhere.
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "no slot named" : "no emergency file");
        if (present) writeBytes(emergencyPath(), saveHead("fixture", "A", "WOOGAWOOGAWOO").out);
        else fs::remove(emergencyPath());
        SAVEDGAMESLOT = 0;
        endLevel();
        level = std::make_unique<scLevel>(&game);
        level->start();
        level->loadGameFromFile(true);
        EXPECT_GT(SAVEDGAMESLOT, 3u);
        level->saveGameToFile(1);
        level->saveGameToFile(2);
        EXPECT_FALSE(fs::exists(slotPath()));
    }
}

TEST_F(SavedGameTest, RecordsWithoutClassIDOfUnknownClassOrOutOfRangeAreSkipped) {
    scLevel& lv = startLevel(1);
    lv.player->setPosition(24.0f * 4, 24.0f * 5);
    SerializedBuffer playerRecord;
    lv.player->serialize(&playerRecord);
    {
        WFile f;
        f.open(scratch("player.bin"), FILEIO_WRITE);
        playerRecord.writeBufferToFile(&f);
        f.close();
    }
    ByteWriter w = saveHead("fixture", "A", "OHCRAP");
    w.u32(0);  // empty buffer B: every value takes its default
    w.u32(7);
    w.u32(1).intRecord("x", 3);                        // no classID
    w.u32(1).stringRecord("classID", "cNoSuchThing");  // unknown class
    w.raw(readBytes(scratch("player.bin")));
    w.u32(1).intRecord("y", 9);                        // no classID again, after the player
    w.u32(3).floatRecord("x", std::nanf("")).stringRecord("classID", "cSlime").intRecord("destroyed", 0);
    w.u32(3).stringRecord("classID", "cSlime").intRecord("destroyed", 0).intRecord("mask.width", 1 << 30);
    w.u32(3).floatRecord("hspeed", 1e30f).stringRecord("classID", "cPlayer").intRecord("destroyed", 0);
    writeBytes(slotPath(), w.out);

    scLevel& loaded = startLevel(0);
    ASSERT_EQ(loaded.entities.size(), 1u);
    ASSERT_EQ(loaded.player, loaded.entities[0]);
    EXPECT_EQ(loaded.player->getX(), 24.0f * 4);
    EXPECT_EQ(loaded.playerHP, 5u);
    EXPECT_EQ(loaded.lastSaveLocation, "A");
}

TEST_F(SavedGameTest, FullSaveWithoutAPlayerRespawnsAtTheLastSaveLocation) {
    scLevel& lv = startLevel(1);
    frames(2);
    lv.lastSaveLocation = "A";
    lv.saveGameToFile(2);
    collectItem();
    lv.killPlayer();  // the sparkle is running and there is no player
    frame();
    ASSERT_EQ(lv.player, nullptr);
    lv.saveGameToFile(1);

    scLevel& loaded = startLevel(0);
    ASSERT_NE(loaded.player, nullptr);
    EXPECT_EQ(loaded.player->getX(), 24.0f * kSaveX);
    EXPECT_EQ(loaded.levelData.get(kItemX, kItemY), TILE_COLLECTION);
    EXPECT_EQ(loaded.hiddenCubes, 0u);
    EXPECT_EQ(loaded.statisticDeaths, 1);
    frames(20);
    EXPECT_NE(loaded.player, nullptr);
}

TEST_F(SavedGameTest, FilesThatCannotBeTrustedStartANewGameInTheCurrentWorld) {
    // A world outside the data folder that a crafted name would reach.
    auto evil = fixtureWorld();
    evil->setPlayerStart(30, 5);
    ASSERT_TRUE(evil->saveToFile(dataDir + "/evil.dat"));
    const std::string longName(256, 'w');
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"zero check", ByteWriter().u32(0).str("fixture").out},
        {"empty file", {}},
        {"parent path", saveHead("../../evil", "A", "OHCRAP").out},
        {"subfolder", saveHead("x/../../../evil", "A", "OHCRAP").out},
        {"backslash", saveHead("..\\evil", "A", "OHCRAP").out},
        {"dot", saveHead(".", "A", "OHCRAP").out},
        {"dot dot", saveHead("..", "A", "OHCRAP").out},
        {"empty name", saveHead("", "A", "OHCRAP").out},
        {"too long", saveHead(longName, "A", "OHCRAP").out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(slotPath(), c.bytes);
        scLevel& lv = startLevel(0);
        EXPECT_EQ(game.getSaveDataName(), "fixture");
        ASSERT_NE(lv.player, nullptr);
        EXPECT_EQ(lv.player->getX(), 24.0f * 2) << "new game at the fixture's start";
        EXPECT_EQ(lv.playerHP, 5u);
        lv.saveGameToFile(2);
        EXPECT_TRUE(fs::exists(slotPath()));
    }
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "evil.dat" || name == "Quorvant Data" || name == "levels" || name == "saves" ||
                    name == "fixture.dat" || name == "fixture_slot1.sav" || name == "game.settings")
            << entry.path();
    }
}

TEST_F(SavedGameTest, TruncatedFilesAndHugeCountsLoadWithoutHarm) {
    scLevel& lv = startLevel(1);
    frames(3);
    collectItem();
    lv.saveGameToFile(1);
    const Bytes full = readBytes(slotPath());
    ASSERT_GT(full.size(), 100u);
    const size_t savedEntities = lv.entities.size();
    endLevel();

    // Without resources the room's music is not decoded again for every load.
    fs::create_directories(scratch("no-resources"));
    setResourceFolderOverride(scratch("no-resources"));
    for (size_t cut = 0; cut < full.size(); ++cut) {
        writeBytes(slotPath(), Bytes(full.begin(), full.begin() + cut));
        game.setSaveDataName("fixture");
        auto truncated = std::make_unique<scLevel>(&game);
        truncated->loadGameFromFile(false);
        // A cut inside the name leaves a shorter name, read as it stands.
        EXPECT_EQ(std::string("fixture").rfind(game.getSaveDataName(), 0), 0u) << cut;
        EXPECT_LE(truncated->entities.size(), savedEntities) << cut;
    }

    // A count of four billion entities in a short file ends at once.
    ByteWriter w = saveHead("fixture", "A", "OHCRAP");
    w.u32(0).u32(0xFFFFFFFF).u32(0).u32(0).u32(0);
    writeBytes(slotPath(), w.out);
    auto huge = std::make_unique<scLevel>(&game);
    huge->loadGameFromFile(false);
    setResourceFolderOverride("");
    EXPECT_NE(huge->player, nullptr) << "no player in the file: respawned";
}

TEST_F(SavedGameTest, ALoadedGameHasExactlyOneLivePlayer) {
    // A player record marked destroyed would vanish and never respawn; a second player record
    // would be a second hero. Either way exactly one live player is loaded.
    for (bool destroyedPlayer : {true, false}) {
        SCOPED_TRACE(destroyedPlayer ? "destroyed player" : "two players");
        scLevel& lv = startLevel(1);
        frames(2);
        lv.lastSaveLocation = "A";
        lv.saveGameToFile(2);
        if (destroyedPlayer) lv.player->destroy();
        else lv.add(new cPlayer(&lv, 24.0f * 12, 24.0f * 5));
        lv.saveGameToFile(1);

        scLevel& loaded = startLevel(0);
        frames(30);
        ASSERT_NE(loaded.player, nullptr);
        EXPECT_EQ(countClass(loaded, "player"), 1);
        EXPECT_FALSE(loaded.player->getDestroyed());
    }
}

TEST_F(SavedGameTest, ASaveThatCannotBeWrittenIsToldOnceAndSaveAndExitStaysInTheLevel) {
    scLevel& lv = startLevel(1);
    frames(2);
    // A folder that cannot be removed stands where the slot file goes: every write fails.
    fs::create_directories(slotPath() + "/in-the-way");
    EXPECT_FALSE(lv.saveGameToFile(2));
    ASSERT_TRUE(lv.hasGeneralDialog());
    EXPECT_EQ(lv.dialogLines[0].front(), "GAME NOT");
    EXPECT_EQ(lv.dialogLines[2].front(), "NOT A FILE");
    lv.specialAction = "ENDOFCREDITS";  // the end-game places save in every frame: told once
    EXPECT_FALSE(lv.saveGameToFile(2));
    EXPECT_FALSE(lv.saveGameToFile(2));
    EXPECT_EQ(lv.dialogLines[0].size(), 1u);
    lv.specialAction.clear();
    for (auto& lines : lv.dialogLines) lines = {};

    // SAVE+EXIT in the pause menu keeps the game open and says why.
    lv.paused = true;
    lv.pausePage = 0;
    lv.pauseCursor = 2;
    lv.menuButtonLast = false;
    InputSnapshot press;
    press.action = true;
    for (int i = 0; i < 4; ++i) frame(press);
    EXPECT_EQ(game.getCurrentScreen(), nullptr) << "no menu asked for";
    EXPECT_FALSE(lv.paused);
    EXPECT_TRUE(lv.hasGeneralDialog());

    fs::remove_all(slotPath());
    EXPECT_TRUE(lv.saveGameToFile(2));
    EXPECT_FALSE(lv.saveFailureShown);
}

TEST_F(SavedGameTest, ASaveWhoseWorldIsGoneGoesBackToTheMenu) {
    writeBytes(slotPath(), saveHead("vanished", "A", "WOOGAWOOGAWOO").out);
    scLevel& lv = startLevel(0);
    ASSERT_NE(game.getCurrentScreen(), nullptr);
    EXPECT_EQ(game.getCurrentScreen()->getName(), "menu");
    EXPECT_EQ(lv.player, nullptr) << "no game started on an empty world";
    game.setCurrentScreen(nullptr);  // drops the menu that never started
}

TEST_F(SavedGameTest, StatisticsNearTheTopOfTheirRangeAreKeptInRange) {
    ByteWriter w;
    w.u32(0xDEADBEEF).str("fixture");
    bufferA(w, 0, 5, 5, 0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, -5, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, "A");
    w.u32(0).u32(0).u32(0).str("WOOGAWOOGAWOO");
    writeBytes(slotPath(), w.out);
    scLevel& lv = startLevel(0);
    frames(40);  // play time counts up across a second
    EXPECT_GE(lv.statisticTimeSeconds, 1);
    EXPECT_LE(lv.statisticTimeSeconds, (1 << 30) + 2);
    EXPECT_GE(lv.statisticTimeTick, 0);
    EXPECT_LT(lv.statisticTimeTick, 30);
    EXPECT_EQ(lv.statisticShotsFired, 0);
    EXPECT_EQ(lv.statisticDeaths, 1 << 30);
}

TEST_F(SavedGameTest, VisitedRoomsAreKeptByBothKindsOfSaveAndOldSavesLoadWithAnEmptyMap) {
    scLevel& lv = startLevel(1);
    frames(2);
    EXPECT_TRUE(lv.visitedMap.visited(0, 0));
    EXPECT_TRUE(lv.visitedMap.visited(1, 0)) << "every chunk of the room entered";
    EXPECT_FALSE(lv.visitedMap.visited(2, 0));
    lv.player->setPosition(24.0f * 32, 24.0f * 5);  // into the second room
    frames(3);
    ASSERT_TRUE(lv.visitedMap.visited(2, 0));
    const std::string marks = lv.visitedMap.encode();

    for (int mode : {2, 1}) {
        SCOPED_TRACE(mode == 2 ? "save point" : "full save");
        startLevel(1);
        frames(2);
        level->visitedMap.decode(marks);
        level->saveGameToFile(mode);
        scLevel& loaded = startLevel(0);
        EXPECT_EQ(loaded.visitedMap.encode(), marks);
        loaded.killPlayer();  // visited rooms stay visited through a death
        for (int i = 0; i < 60 && !loaded.player; ++i) frame();
        EXPECT_TRUE(loaded.visitedMap.visited(2, 0));
    }

    writeBytes(slotPath(), saveHead("fixture", "A", "WOOGAWOOGAWOO").out);
    EXPECT_TRUE(startLevel(0).visitedMap.empty()) << "a save from before the map";
}

TEST(VisitedMap, EncodesSixChunksACharacterAndReadsDamagedTextSafely) {
    VisitedMap map;
    EXPECT_EQ(map.encode(), "");
    map.mark(VisitedMap::COLUMNS - 1, VisitedMap::ROWS - 1);
    map.mark(-1, 0);
    map.mark(0, VisitedMap::ROWS);
    EXPECT_EQ(map.encode().size(), 736u) << "the last chunk: the longest text, within a saved string";
    VisitedMap back;
    back.decode(map.encode());
    EXPECT_TRUE(back.visited(VisitedMap::COLUMNS - 1, VisitedMap::ROWS - 1));
    back.decode("!?" + std::string(5000, '_'));  // unknown characters, then far too long
    EXPECT_FALSE(back.visited(0, 0));
    EXPECT_TRUE(back.visited(12, 0));
    EXPECT_TRUE(back.visited(VisitedMap::COLUMNS - 1, VisitedMap::ROWS - 1));
}
