// The level screen: rooms, the update pass, the camera, music and the services entities call.
#include "level_fixture.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include "creatures/cSlime.h"
#include "gameplay/RoomMusic.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/Colors.h"
#include "media/Sprite.h"

namespace {

// Appends its name to a log when updated; may add a child or destroy a target.
class LoggingEntity : public cEntity {
public:
    LoggingEntity(scLevel* lvl, std::string name, std::vector<std::string>* log) : cEntity(lvl), name(std::move(name)), log(log)
    {
        x = -1000;
        y = -1000;
    }
    void update() override
    {
        log->push_back(name);
        if (spawnChild) {
            spawnChild = false;
            level->add(new LoggingEntity(level, name + "-child", log));
        }
        if (target) target->destroy();
        if (selfDestruct) destroy();
    }
    std::string name;
    std::vector<std::string>* log;
    bool spawnChild = false;
    bool selfDestruct = false;
    cEntity* target = nullptr;
};

bool listed(scLevel& lvl, const cEntity* e)
{
    for (cEntity* x : *lvl.getEntities())
        if (x == e) return true;
    return false;
}

}  // namespace

TEST_F(LevelTest, RoomFillIsBreadthFirstOverEdgeConnectedChunks)
{
    for (auto c : {sf::Vector2i{0, 0}, {1, 0}, {1, 1}, {0, 1}}) world->setViewID(c.x, c.y, 3);
    world->setViewID(3, 3, 4);
    world->setViewID(4, 4, 4);  // touches (3, 3) only at a corner
    startLevel();
    std::unique_ptr<std::vector<sf::Vector2i>> room(level->obtainPointerToVectorOfViewsStartingAtPosition(0, 0));
    const std::vector<sf::Vector2i> expected = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(*room, expected);
    room.reset(level->obtainPointerToVectorOfViewsStartingAtPosition(3, 3));
    EXPECT_EQ(room->size(), 1u);
}

TEST_F(LevelTest, AddedEntitiesRunInTheSamePassAndDestroyedOnesGoAfterTheirUpdate)
{
    startLevel();
    std::vector<std::string> log;
    auto* a = new LoggingEntity(level.get(), "a", &log);
    auto* b = new LoggingEntity(level.get(), "b", &log);
    auto* c = new LoggingEntity(level.get(), "c", &log);
    a->spawnChild = true;
    b->target = c;  // b destroys the later c before c's update
    c->target = b;  // and c destroys the earlier b after b's update
    level->add(a);
    level->add(b);
    level->add(c);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a-child"}));
    EXPECT_TRUE(listed(*level, b));  // already passed: removed in the next frame
    EXPECT_FALSE(listed(*level, c));
    b->target = nullptr;
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-child"}));
    EXPECT_FALSE(listed(*level, b));
}

TEST_F(LevelTest, CameraFollowsInsideARoomAndStopsAtItsBorders)
{
    world->setViewID(0, 0, 1);
    world->setViewID(1, 0, 1);
    world->setViewID(2, 0, 2);
    row(0, 44, 6, TILE_STONE);
    startLevel();
    struct Case {
        float x;
        float cameraX;
        unsigned view;
    } cases[] = {
        {48, 0, 1},     // held at the left end of the grid
        {300, 132, 1},  // centred
        {600, 360, 1},  // held at the border with room 2
        {700, 360, 1},
        {720, 720, 2},  // across the border the view jumps to the next room
        {900, 720, 2},
    };
    for (const Case& c : cases) {
        player()->setX(c.x);
        frame();
        EXPECT_EQ(level->cameraX, c.cameraX) << "x " << c.x;
        EXPECT_EQ(level->cameraY, 0) << "x " << c.x;  // one chunk high: no vertical scrolling
        EXPECT_EQ(level->currentViewID, c.view);
    }
}

TEST_F(LevelTest, CameraScrollsVerticallyInATallRoomAndStopsAtTopAndBottom)
{
    world->setViewID(0, 0, 1);
    world->setViewID(0, 1, 1);
    for (int y : {2, 10, 16}) row(0, 14, y, TILE_STONE);
    startLevel();
    struct Case {
        float y;
        float cameraY;
    } cases[] = {
        {24, 0},     // held at the top of the room
        {216, 132},  // centred
        {360, 192},  // held at the bottom
    };
    for (const Case& c : cases) {
        player()->setPosition(48, c.y);
        frame();
        EXPECT_EQ(level->cameraY, c.cameraY) << "y " << c.y;
        EXPECT_EQ(level->cameraX, 0);
    }
}

TEST_F(LevelTest, EnteringARoomRefillsItFromItsTilesButViewNoneKeepsTheLastRoom)
{
    world->setViewID(0, 0, 3);
    world->setViewID(1, 1, 7);
    world->setViewID(2, 1, 7);
    put(20, 9, TILE_SLIME, 6);
    row(0, 44, 14, TILE_STONE);
    startLevel();
    frame();
    EXPECT_EQ(level->getEntities()->size(), 1u);  // room 3 spawns nothing
    cEntity* const hero = player();
    BGM* const music = level->currentBGM;
    ASSERT_NE(music, nullptr);

    player()->setPosition(600, 312);  // room 7: same music group as room 3
    frame();
    EXPECT_EQ(level->currentBGM, music);
    ASSERT_EQ(level->getEntities()->size(), 2u);
    auto* slime = dynamic_cast<cSlime*>(level->getEntities()->at(1));
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->getColor(), 6);

    player()->setPosition(600, 600);  // no view
    frame();
    ASSERT_NE(level->currentBGM, nullptr);
    EXPECT_EQ(level->currentBGM->getViewID(), 25);
    EXPECT_EQ(level->getEntities()->size(), 2u);
    EXPECT_NE(level->getEntities()->at(1), nullptr);

    player()->setPosition(48, 120);  // leave and come back: a new slime, the same player
    frame();
    player()->setPosition(600, 312);
    frame();
    EXPECT_EQ(player(), hero);
    ASSERT_EQ(level->getEntities()->size(), 2u);
    EXPECT_NE(dynamic_cast<cSlime*>(level->getEntities()->at(1)), nullptr);
}

TEST_F(LevelTest, SlimeTileSpawnsAtItsPixelPosition)
{
    world->setViewID(1, 1, 3);
    put(20, 9, TILE_SLIME, 6);
    row(15, 29, 10, TILE_STONE);
    startLevel();
    level->populateViewsWithIDAtViewPosition(0, 1, 1);
    ASSERT_EQ(level->getEntities()->size(), 2u);
    cEntity* slime = level->getEntities()->at(1);
    // Spawned at the tile's corner, then given one update (which may move it).
    EXPECT_NEAR(slime->getX(), 480, 6);
    EXPECT_NEAR(slime->getY(), 216, 16);
    EXPECT_EQ(level->getLevelData()->get(20, 9), TILE_SLIME);  // the tile stays for the next visit
}

TEST_F(LevelTest, MusicFollowsTheGroupOfTheView)
{
    startLevel();
    struct Case {
        int view;
        int group;
    } cases[] = {{3, 0}, {7, 0}, {15, 1}, {129, 12}, {205, 20}, {255, 25}};
    BGM* previous = nullptr;
    int previousGroup = -1;
    for (const Case& c : cases) {
        level->playBGMForViewID(c.view);
        ASSERT_NE(level->currentBGM, nullptr) << c.view;
        EXPECT_EQ(level->currentBGM->getViewID(), c.group);
        if (c.group == previousGroup) {
            EXPECT_EQ(level->currentBGM, previous) << "the track goes on";
        }
        previous = level->currentBGM;
        previousGroup = c.group;
    }
    level->playBGMForViewID(135);  // group 13 has no track
    EXPECT_EQ(level->currentBGM, nullptr);
}

TEST(RoomMusic, EveryGroupOfViewIdsPlaysItsOwnTrack)
{
    // First and last view id of each group; a swapped row of the table shows here.
    const std::pair<int, const char*> rows[] = {
        {0, "bgm_another"},  {9, "bgm_another"},  {10, "bgm_magma"},   {19, "bgm_magma"},
        {20, "bgm_jungle"},  {29, "bgm_jungle"},  {30, "bgm_egypt"},   {39, "bgm_egypt"},
        {40, "bgm_crap"},    {49, "bgm_crap"},    {50, "bgm_slimey"},  {59, "bgm_slimey"},
        {60, "bgm_stuff"},   {69, "bgm_stuff"},   {70, "bgm_desert"},  {79, "bgm_desert"},
        {80, "bgm_water"},   {89, "bgm_water"},   {90, "bgm_ruins"},   {99, "bgm_ruins"},
        {100, "bgm_thing"},  {109, "bgm_thing"},  {110, "bgm_moar"},   {119, "bgm_moar"},
        {120, "bgm_special"}, {129, "bgm_special"}, {130, ""},         {199, ""},
        {200, "bgm_boss"},   {209, "bgm_boss"},   {210, "bgm_boss2"},  {219, "bgm_boss2"},
        {220, "bgm_credits"}, {229, "bgm_credits"}, {230, ""},         {249, ""},
        {250, "bgm_255"},    {255, "bgm_255"},
    };
    for (const auto& [view, track] : rows) EXPECT_STREQ(roomTrackForViewID(view), track) << view;
    EXPECT_EQ(allRoomTracks().size(), 17u);
}

TEST_F(LevelTest, AnimatedTilesStepThroughTheirFramesAtTheirOwnPace)
{
    // The frame each animated tile shows after n frames of play (the index into its sprite
    // list): portals 0.2 a frame over 6, items and orbs 0.2 over 4, magma and jello 0.02 over 4,
    // water 0.08 over 8. Frame counts are chosen away from the steps' edges.
    startLevel();
    struct Row {
        int frames, portal, item, magma, water;
    } rows[] = {{7, 1, 1, 0, 0}, {33, 0, 2, 0, 2}, {88, 5, 1, 1, 7}, {178, 5, 3, 3, 6}, {231, 4, 2, 0, 2}};
    int played = 0;
    for (const Row& r : rows) {
        frames(r.frames - played);
        played = r.frames;
        EXPECT_EQ((int)level->portalPhase, r.portal) << r.frames;
        EXPECT_EQ((int)level->itemPhase, r.item) << r.frames;
        EXPECT_EQ((int)level->magmaPhase, r.magma) << r.frames;
        EXPECT_EQ((int)level->waterPhase, r.water) << r.frames;
    }
}

TEST_F(LevelTest, NewGameAndRespawnPlaceThePlayerAtTheStart)
{
    world->setPlayerStart(7, 3);
    row(0, 14, 4, TILE_STONE);
    startLevel();
    level->startFromNew();
    level->resetWorldDueToPlayerDeath();
    EXPECT_EQ(player()->getX(), 168);
    EXPECT_EQ(player()->getY(), 72);
    EXPECT_EQ(level->getPlayerHP(), 5u);
    EXPECT_EQ(level->getPlayerMaxHP(), 5u);
    EXPECT_EQ(level->previousViewID, 255);
    EXPECT_EQ(level->getEntities()->size(), 1u);
}

TEST_F(LevelTest, DamageEqualToTheHitPointsIsFatal)
{
    startLevel();
    level->hurtPlayer(2);
    EXPECT_EQ(level->getPlayerHP(), 3u);
    level->hurtPlayer(3);
    EXPECT_TRUE(player()->getDestroyed());
    EXPECT_EQ(level->statisticDamageTaken, 5);
    EXPECT_EQ(level->statisticDeaths, 1);
    ASSERT_NE(level->deathSparkle, nullptr);
    level->killPlayer();  // a second deadly touch in the same frame does not die twice
    EXPECT_EQ(level->statisticDeaths, 1);
    EXPECT_EQ(level->getEntities()->size(), 2u);
}

TEST_F(LevelTest, RandomPaletteModeLastsOnlyWhileTheLevelRuns)
{
    GAMEOPTIONSSTRUCT::graphicsMode = 1;
    startLevel();
    EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 50);
    level->end();
    level.reset();
    EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 1);
}

TEST_F(LevelTest, PowerupPauseLastsAsLongAsItsSoundAndFreezesTheWorld)
{
    const std::string wav = QV_TEST_TMP "/powerup-1500ms.wav";
    std::vector<sf::Int16> silence(44100 * 3 / 2, 0);
    sf::SoundBuffer samples;
    ASSERT_TRUE(samples.loadFromSamples(silence.data(), silence.size(), 1, 44100));
    ASSERT_TRUE(samples.saveToFile(wav));

    startLevel();
    auto* sound = new BufferedSound();  // registered under the level's id; freed by end()
    ASSERT_TRUE(sound->load(wav, 1));
    level->powerupSound = sound;
    std::vector<std::string> log;
    level->add(new LoggingEntity(level.get(), "watch", &log));

    level->obtainPowerup(4);
    EXPECT_EQ(level->powerupTimer, 45);
    frames(44);
    EXPECT_TRUE(log.empty()) << "only the player moves during the pause";
    EXPECT_TRUE(level->hasGeneralDialog());  // the fire dialog, queued at the pause's last frame
    EXPECT_EQ(level->dialogLines[0].front(), "    LAVA   ");
    frames(5);
    EXPECT_TRUE(log.empty()) << "the dialog keeps the world still";
    tap("A");
    EXPECT_FALSE(level->hasGeneralDialog());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(LevelTest, XRaySightDrawsBlocksAsWhiteCellsAndTurnsOtherTilesWhite)
{
    startLevel();
    level->cameraX = 100;
    level->cameraY = 50;
    ASSERT_NE(sprWater[8], nullptr);
    level->renderTile(TILE_STONE, 130, 80, 4);
    EXPECT_EQ(sprTexture[TILE_STONE]->getColor(), COLORSTRUCT::colorData(4));
    EXPECT_EQ(sprTexture[TILE_STONE]->getX(), 30);
    EXPECT_EQ(sprTexture[TILE_STONE]->getY(), 54);  // below the 24-unit status bar

    level->powerups = 8;
    level->setSightMode(true);
    level->renderTile(TILE_STONE, 130, 80, 4);
    EXPECT_EQ(sprWater[8]->getColor(), COLORSTRUCT::colorData(15));
    EXPECT_EQ(sprWater[8]->getX(), 30);
    level->renderTile(TILE_BRACE_LEFT, 154, 80, 4);
    EXPECT_EQ(sprTexture[TILE_BRACE_LEFT]->getColor(), COLORSTRUCT::colorData(15));
    level->renderSprite(sprBullet[0], 0, 0, 14, true);
    EXPECT_EQ(sprBullet[0]->getColor(), COLORSTRUCT::colorData(14));  // kept colours stay
}

TEST_F(LevelTest, TraceLineNamesThePlayerAndEveryEntityByClass)
{
    startLevel();
    frame();
    const std::string t = level->traceExtra();
    EXPECT_NE(t.find("\"player\": {\"x\": 48, \"y\": 120"), std::string::npos) << t;
    EXPECT_NE(t.find("\"hp\": 5, \"maxhp\": 5"), std::string::npos) << t;
    EXPECT_NE(t.find("\"entities\": [{\"class\": \"cPlayer\", \"x\": 48, \"y\": 120}]"), std::string::npos) << t;
    level->killPlayer();
    frame();
    EXPECT_NE(level->traceExtra().find("\"player\": null"), std::string::npos);
}

TEST_F(LevelTest, PlayFileStartsTheWorldButASlotGameLoadsItsOwn)
{
    put(3, 3, TILE_BRICK);
    const std::string file = QV_TEST_TMP "/play-world.dat";
    ASSERT_TRUE(world->saveToFile(file));
    put(3, 3, TILE_STEEL);
    std::filesystem::create_directories(QV_TEST_TMP "/gameplay-data/Quorvant Data/levels");
    ASSERT_TRUE(world->saveToFile(QV_TEST_TMP "/gameplay-data/Quorvant Data/levels/custom.dat"));
    runOptions.playFile = file;
    game.setSaveDataName("custom");

    startLevel(false);  // as --play starts it: no slot
    EXPECT_EQ(level->getLevelData()->get(3, 3), TILE_BRICK);
    level->end();

    level = std::make_unique<scLevel>(&game);
    SAVEDGAMESLOT = 0;
    SAVEDGAMESTATS = 1;
    level->start();
    EXPECT_EQ(level->getLevelData()->get(3, 3), TILE_STEEL);
}
