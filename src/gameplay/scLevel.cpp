/*
 * Sets up and tears down the gameplay screen, starts or restores a game, and fills rooms with
 * their entities. A new game loads the world and sets both the lasting state and its backups, then
 * goes through the same reset as a death, which rebuilds the player from those backups at the last
 * save point. Entering a room replaces every entity but the player with those its tiles spawn. The
 * entity list owns its objects, and the index by kind must be told whenever that list changes
 * outside add() and the update pass.
 */
#include "gameplay/scLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/PCmain.h"
#include "app/RunOptions.h"
#include "creatures/EntityFactory.h"
#include "gameplay/cEntity.h"
#include "gameplay/cPlayer.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "platform/OSX.h"
#include "world/TileTraits.h"
#include "world/WorldGeometry.h"

#include <GL/gl.h>

namespace {
constexpr int LEVEL_LOADING_ID = 192;
// "RAND MOD": the settings' random-colour mode becomes the random-palette
// mode for as long as the level runs.
constexpr int RAND_MOD_SETTING = 1;
constexpr int RAND_MOD_IN_LEVEL = 50;
}  // namespace

scLevel::scLevel(Game* g) : cScreen(g) {}

scLevel::scLevel() : cScreen() {}

scLevel::~scLevel()
{
    deleteAllEntities();
    forgetMusic();
}

// A registered track is left alone because the registry frees it when tracks are cleared by
// loading ID; deleting it here as well would free it twice.
void scLevel::forgetMusic()
{
    if (!currentBGM) return;
    // A track whose file failed to load is not registered; only this screen can free it.
    const auto& loaded = BGM::staticLoadedPointers;
    if (std::find(loaded.begin(), loaded.end(), currentBGM) == loaded.end()) delete currentBGM;
    currentBGM = nullptr;
}

std::string scLevel::getName() { return "level"; }

void scLevel::start()
{
    if (GAMEOPTIONSSTRUCT::graphicsMode == RAND_MOD_SETTING) GAMEOPTIONSSTRUCT::graphicsMode = RAND_MOD_IN_LEVEL;

    eng.setDefaultTileSize(TILE_SIZE, TILE_SIZE);
    Sprite::staticSetSpriteLoadingID(LEVEL_LOADING_ID);
    BGM::staticSetLoadingID(LEVEL_LOADING_ID);
    BufferedSound::staticSetSoundLoadingID(LEVEL_LOADING_ID);
    eng.setTileManager(&tileManager);
    powerupTimer = 0;
    cameraX = cameraY = 0;

    texSuper = ResourceManager::loadTexture("8bitquor.png");
    loadLevelSounds(powerupSound);
    currentBGM = nullptr;
    tileManager.setTextureDimensions(texSuper ? texSuper->getWidth() : 0, texSuper ? texSuper->getHeight() : 0);

    // The small font is cut in 16 by 16 cells, so the default size is switched just for that call
    // and put back before the level's tiles and sprites are cut.
    eng.setDefaultTileSize(16, 16);
    cutSmallFont();
    eng.setDefaultTileSize(TILE_SIZE, TILE_SIZE);

    registerLevelTiles(tileManager);
    cutLevelSprites();
    if (hasWindow()) glClearColor(0, 0, 0, 1);

    portalPhase = magmaPhase = waterPhase = itemPhase = 0;
    deathSparkle = nullptr;

    lastPowerup = 0;  // a full save may bring back the powerup of a pause it was saved in
    if (SAVEDGAMESTATS == 0) {
        std::printf("Old game. Load now. %i \n", (int)SAVEDGAMESLOT);
        loadGameFromFile(false);
    } else if (SAVEDGAMESTATS == 1) {
        std::printf("We are playing a new game. %i \n", (int)SAVEDGAMESLOT);
        // The order matters: startFromNew fills the backups, and the reset then copies them into
        // the live state and creates the player. Setting the status to 0 afterwards makes a later
        // start() load the slot instead of beginning again.
        startFromNew();
        resetWorldDueToPlayerDeath();
        SAVEDGAMESTATS = 0;
    }
    // SAVEDGAMESTATS 2: the game object loads the emergency save right after start().

    sightMode = false;
    pauseCursor = 1;
    levelData.setBackupMode(true);
    // Marking the buttons as already down keeps a press carried over from the previous screen from
    // counting as a new one.
    menuButtonLast = leftLast = rightLast = true;
    saveDialogOpen = paused = false;
    static const unsigned char cycle[8] = {2, 13, 14, 5, 7, 10, 9, 3};
    for (int k = 0; k < 8; ++k) powerupColor[k] = cycle[k];
    if (!roomLoadedFromSave) previousViewID = -1;  // the first frame enters the player's room
    firstFrame = true;
}

// Undoes start(), including the swap of the random-colour mode, so the setting the player chose is
// what remains outside the level.
void scLevel::end()
{
    if (GAMEOPTIONSSTRUCT::graphicsMode == RAND_MOD_IN_LEVEL) GAMEOPTIONSSTRUCT::graphicsMode = RAND_MOD_SETTING;
    BufferedSound::staticClearAllSounds();
    // Has to run before the tracks are cleared by ID. Once the registry is empty, a registered
    // track would look unregistered and be deleted a second time.
    forgetMusic();
    BGM::staticClearAllWithID(LEVEL_LOADING_ID);
    powerupSound = nullptr;
    deleteAllEntities();
    if (texSuper) {
        texSuper->release();
        delete texSuper;
        texSuper = nullptr;
    }
    Sprite::staticClearAllSpritesWithID(LEVEL_LOADING_ID);
    BufferedSound::staticClearAllSoundsWithID(LEVEL_LOADING_ID);
    forgetLevelResources();
    // The engine's pointer is cleared only if it still refers to this level's manager, so one
    // installed by another screen stays.
    if (eng.getTileManager() == &tileManager) eng.setTileManager(nullptr);
}

void scLevel::onContextLoss()
{
    if (hasWindow()) glClearColor(0, 0, 0, 1);
}

// The player and the death sparkle point at objects from the list, so both are reset along with it
// to avoid dangling pointers.
void scLevel::deleteAllEntities()
{
    for (cEntity* e : entities) delete e;
    entities.clear();
    entityIndex.invalidate();
    player = nullptr;
    deathSparkle = nullptr;
}

bool scLevel::loadLevelData()
{
    std::printf("Loading level data.\n");
    if (obtainLevelFromData && levelPointerToUse) {
        levelData = *levelPointerToUse;  // the editor's world stays as it is
        return true;
    }
    // "--play FILE" applies to the games it starts (never saved to a slot); a game chosen
    // later from the save slots plays its own world.
    if (!runOptions.playFile.empty() && SAVEDGAMESLOT > 3) return levelData.loadFromFile(runOptions.playFile);
    // Without a game object the name falls back to the bundled world; other names are looked up in
    // the documents folder.
    const std::string name = getGame() ? getGame()->getSaveDataName() : std::string("quorvant");
    if (name == "quorvant") return levelData.loadFromFile(BundleResource("quorvant.dat"));
    return levelData.loadFromFile(DocumentResource("Quorvant Data/levels/" + name + ".dat"));
}

void scLevel::startFromNew()
{
    loadLevelData();
    playerHP = playerMaxHP = 5;
    hiddenCubes = hiddenCubesRed = 0;
    powerups = 0;
    statisticDeaths = statisticShotsFired = statisticTimeSeconds = statisticTimeTick = 0;
    statisticDamageTaken = statisticEnemiesKilled = 0;
    lastSaveLocation = LevelData::SPAWN_NAME;
    visitedMap.clear();
    powerupsBackup = powerups;
    playerHPBackup = playerHP;
    playerMaxHPBackup = playerMaxHP;
    hiddenCubesBackup = hiddenCubes;
    hiddenCubesRedBackup = hiddenCubesRed;
}

// Healing comes first so that the backup holds full health: a player at 2 of 7 is saved as 7 of 7,
// and that is what the next death restores.
void scLevel::commitRespawnState()
{
    playerHP = playerMaxHP;
    powerupsBackup = powerups;
    playerHPBackup = playerMaxHPBackup = playerMaxHP;
    hiddenCubesBackup = hiddenCubes;
    hiddenCubesRedBackup = hiddenCubesRed;
    levelData.backupBackups();
    levelData.clearBackups();
}

// Progress since the last commit is dropped, because the live counters are overwritten from their
// backups. The spawn point is in tiles and is scaled to pixels for the new player.
void scLevel::resetWorldDueToPlayerDeath()
{
    sightMode = false;
    deleteAllEntities();
    powerups = powerupsBackup;
    playerHP = playerHPBackup;
    playerMaxHP = playerMaxHPBackup;
    hiddenCubes = hiddenCubesBackup;
    hiddenCubesRed = hiddenCubesRedBackup;
    const sf::Vector2i spawn = levelData.getSavePointPositionFromName(lastSaveLocation);
    player = add(new cPlayer(this, (float)TILE_SIZE * spawn.x, (float)TILE_SIZE * spawn.y));
    previousViewID = LevelData::NO_VIEW;
    // The camera starts on the chunk grid.
    cameraX = (float)VIEW_WIDTH * std::floor(player->getX() / VIEW_WIDTH);
    cameraY = (float)VIEW_HEIGHT * std::floor(player->getY() / VIEW_HEIGHT);
    levelData.restore();
}

// Ownership passes to the list. Null is handed back without being stored, and returning the
// pointer lets a caller keep it, as the reset does for the player.
cEntity* scLevel::add(cEntity* entity)
{
    if (!entity) return entity;
    entities.push_back(entity);
    entityIndex.appended(entities, entity);
    return entity;
}

cEntity* scLevel::firstTouching(const std::string& kind, const cEntity* asker, const Hitbox& box)
{
    return entityIndex.firstTouching(entities, kind, asker, box);
}

// A breadth-first fill in which the result vector doubles as the queue. Neighbours are tried left,
// right, up, down, so a room of (4,4), (5,4) and (4,5) entered at (4,4) comes out in exactly that
// order.
std::vector<sf::Vector2<int>>* scLevel::obtainPointerToVectorOfViewsStartingAtPosition(int cx, int cy)
{
    const unsigned char id = levelData.getViewID(cx, cy);
    auto* result = new std::vector<sf::Vector2<int>>{{cx, cy}};
    // A room spans at most the chunks over the grid; a visited map keeps the
    // fill linear in the room's size.
    std::vector<bool> seen((size_t)LevelData::WIDTH * LevelData::HEIGHT, false);
    auto mark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= LevelData::WIDTH || y >= LevelData::HEIGHT) return false;
        size_t k = (size_t)y * LevelData::WIDTH + x;
        if (seen[k]) return false;
        seen[k] = true;
        return true;
    };
    mark(cx, cy);
    for (size_t head = 0; head < result->size(); ++head) {
        // Copied rather than referenced, since push_back below may reallocate the vector while
        // this chunk is still in use.
        const sf::Vector2<int> c = (*result)[head];
        const sf::Vector2<int> next[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
        for (const sf::Vector2<int>& n : next) {
            if (levelData.getViewID(n.x, n.y) != id) continue;
            if (mark(n.x, n.y)) result->push_back(n);
        }
    }
    return result;
}

void scLevel::populateChunk(int cx, int cy)
{
    for (int tx = CHUNK_COLUMNS * cx; tx < CHUNK_COLUMNS * (cx + 1); ++tx) {
        for (int ty = CHUNK_ROWS * cy; ty < CHUNK_ROWS * (cy + 1); ++ty) {
            const unsigned char t = levelData.get(tx, ty);
            if (!tileTraits(t).spawnsCreature) continue;
            add(spawnEntityForTile(this, t, TILE_SIZE * tx, TILE_SIZE * ty, levelData.getColor(tx, ty)));
        }
    }
}

// The id argument is ignored; the room is worked out from the chunk position. The player survives
// and goes back in first, ahead of the new entities.
void scLevel::populateViewsWithIDAtViewPosition(int, int cx, int cy)
{
    for (cEntity* e : entities)
        if (e != player) delete e;
    entities.clear();
    deathSparkle = nullptr;
    if (player) entities.push_back(player);
    entityIndex.invalidate();

    std::vector<sf::Vector2<int>>* room = obtainPointerToVectorOfViewsStartingAtPosition(cx, cy);
    for (const sf::Vector2<int>& c : *room) {
        populateChunk(c.x, c.y);
        visitedMap.mark(c.x, c.y);  // the whole room shows on the map once entered
    }
    delete room;

    // One update for every new entity; entities they add are reached by the same loop.
    entityIndex.beginPass();
    // Starts at 1 when there is a player, so the player gets no extra update. Indexing and
    // re-reading the size keep the loop valid when an update adds entities and the vector grows.
    for (size_t i = player ? 1 : 0; i < entities.size(); ++i) {
        entityIndex.updating(entities[i]);
        entities[i]->update();
    }
    entityIndex.endPass();
}
