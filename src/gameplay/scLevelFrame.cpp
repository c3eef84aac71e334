// One frame of the level screen: the update pass, the powerup pause, the
// camera and rooms, the music of a room and the drawing of the tiles.
#include "gameplay/scLevel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/FrameTimes.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "gameplay/Coordinates.h"
#include "gameplay/RoomMusic.h"
#include "gameplay/cEntity.h"
#include "gameplay/cPlayer.h"
#include "media/BGM.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "world/TileTraits.h"
#include "world/WorldGeometry.h"

#include <GL/gl.h>

namespace {

constexpr float CHUNK_W = VIEW_WIDTH;
constexpr float CHUNK_H = VIEW_HEIGHT;
constexpr int STATUS_BAR_H = 24;
constexpr int RAND_MOD_IN_LEVEL = 50;

// Positive-area overlap of two rectangles.
bool overlaps(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh)
{
    return std::fmin(ax + aw, bx + bw) - std::fmax(ax, bx) > 0 && std::fmin(ay + ah, by + bh) - std::fmax(ay, by) > 0;
}

// Magma, jelly and water show their surface below an empty tile or an x-ray block.
bool drawnOpenAbove(unsigned char above) { return above == 0 || above == TILE_XRAY_BLOCK; }

// Phases advance by a step and wrap by subtracting their period.
void advance(float& phase, float step, float period)
{
    phase += step;
    if (phase >= period) phase -= period;
}

}  // namespace

void scLevel::run()
{
    Game* g = getGame();
    const InputSnapshot& in = currentInput();

    // 1. Mouse events of this frame.
    mouseMoved = false;
    if (in.mouseX != mouseX || in.mouseY != mouseY) {
        mouseX = in.mouseX;
        mouseY = in.mouseY;
        mouseMoved = true;
    }
    const bool focus = g ? g->getFocus() : in.focus;
    mouseClicked = in.mouseLeft && !mouseButtonLast && focus;
    mouseButtonLast = in.mouseLeft;

    // 2. Fresh frame on the sheet.
    if (hasWindow()) {
        glClear(GL_COLOR_BUFFER_BIT);
        if (texSuper) glBindTexture(GL_TEXTURE_2D, texSuper->getTexture());
    }

    // A game loaded later (the emergency resume) has its player only now.
    if (firstFrame) {
        firstFrame = false;
        if (auto* hero = dynamic_cast<cPlayer*>(player)) hero->holdKeys();
    }
    const bool overlayBefore = overlayOpen();
    const bool frozen = saveDialogOpen || paused;
    // 3. Play time.
    if (!frozen && ++statisticTimeTick >= 30) {
        statisticTimeSeconds += 1;
        statisticTimeTick = 0;
    }
    // 4. The world moves only outside the powerup pause and while no dialog waits.
    if (!frozen && powerupTimer == 0 && !hasGeneralDialog()) {
        updatePass();
        advanceTilePhases();
    }
    // 5. The powerup pause runs on even in the menus.
    if (powerupTimer > 0) {
        if (player) player->update();
        powerupTimer -= 1;
        if (powerupTimer == 0 && currentBGM && g) g->loopMusic(currentBGM);
    }
    // 6.
    if (player) updateCameraAndRoom();
    // 7. The end-game places save in every frame while the action stays set.
    if (specialAction == "REDENDGAMEPORTAL" || specialAction == "BLUEENDGAMEPORTAL" ||
        specialAction == "GREENENDGAMEPORTAL" || specialAction == "ENDOFCREDITS")
        saveGameToFile(2);
    // 8. Pause key.
    const bool pauseDown = g && g->detectInputPause();
    if (pauseDown && !pauseLast && !saveDialogOpen) {
        pauseCursor = 0;
        pausePage = 0;
        paused = !paused;
    }
    // 9. The world and the status bar.
    FrameTimes::markDrawing();
    if (!paused) {
        drawTiles();
        for (size_t i = 0; i < entities.size(); ++i) entities[i]->render();
        drawStatusBar();
    }
    // 10. End of the powerup pause.
    if (powerupTimer == 1) {
        if (powerupIsHealth) {
            playerHP += 3;
            playerMaxHP += 3;
        } else {
            queuePowerupDialogs();
        }
    }
    // 11. Overlays show their true colours even in the random-palette mode.
    if (saveDialogOpen || paused || hasGeneralDialog()) {
        const bool randMod = GAMEOPTIONSSTRUCT::graphicsMode == RAND_MOD_IN_LEVEL;
        if (randMod) GAMEOPTIONSSTRUCT::graphicsMode = 1;
        if (saveDialogOpen) runSaveQuestion();
        else if (paused) runPauseMenu();
        else runGeneralDialog();
        if (randMod && GAMEOPTIONSSTRUCT::graphicsMode == 1) GAMEOPTIONSSTRUCT::graphicsMode = RAND_MOD_IN_LEVEL;
    }
    // The press that closed the overlay is still down as the world moves on.
    if (overlayBefore && !overlayOpen())
        if (auto* hero = dynamic_cast<cPlayer*>(player)) hero->holdAction();
    // 12. Key states for the edges of the next frame.
    if (g) {
        menuButtonLast = g->detectMenuConfirm();
        leftLast = g->detectMenuLeft();
        rightLast = g->detectMenuRight();
        pauseLast = g->detectInputPause();
        g->drawOverlay();
    }
    previousViewID = (int)currentViewID;
}

void scLevel::updatePass()
{
    bool respawnDue = false;
    // Entities added during the pass are appended and reached by this loop;
    // a destroyed entity goes right after its own update.
    entityIndex.beginPass();
    for (long i = 0; i < (long)entities.size(); ++i) {
        entityIndex.updating(entities[i]);
        entities[i]->update();
        if (player && player->getDestroyed()) player = nullptr;
        if (deathSparkle && deathSparkle->getDestroyed()) {
            deathSparkle = nullptr;
            respawnDue = true;
        }
        if (entities[i]->getDestroyed()) {
            cEntity* gone = entities[i];
            entities.erase(entities.begin() + i);
            entityIndex.erased(entities, gone);
            delete gone;
            --i;
        }
    }
    entityIndex.endPass();
    if (respawnDue) resetWorldDueToPlayerDeath();
}

void scLevel::advanceTilePhases()
{
    advance(portalPhase, 0.2f, 6);
    advance(itemPhase, 0.2f, 4);
    advance(magmaPhase, 0.02f, 4);
    advance(waterPhase, 0.08f, 8);
}

void scLevel::updateCameraAndRoom()
{
    const float px = boundedCoordinate(player->getX()), py = boundedCoordinate(player->getY());
    // The view centres on the middle of the player's tile-sized figure.
    cameraX = px + TILE_SIZE / 2 - VIEW_WIDTH / 2;
    cameraY = py + TILE_SIZE / 2 - VIEW_HEIGHT / 2;
    const float rx = cameraX, ry = cameraY;  // the view before it is held at room borders

    const sf::Vector2i cell = viewCellAt(px + TILE_SIZE / 2, py + TILE_SIZE / 2);
    const int cx = cell.x, cy = cell.y;
    currentViewID = levelData.getViewID(cx, cy);

    // A neighbour chunk of another room (or outside the grid) stops the view flush with the border.
    auto otherRoom = [&](int ncx, int ncy) {
        return overlaps(rx, ry, CHUNK_W, CHUNK_H, CHUNK_W * ncx, CHUNK_H * ncy, CHUNK_W, CHUNK_H) &&
               levelData.getViewID(ncx, ncy) != currentViewID;
    };
    if (otherRoom(cx - 1, cy)) cameraX = CHUNK_W * std::ceil(cameraX / CHUNK_W);
    if (otherRoom(cx + 1, cy)) cameraX = CHUNK_W * std::floor(cameraX / CHUNK_W);
    if (otherRoom(cx, cy - 1)) cameraY = CHUNK_H * std::ceil(cameraY / CHUNK_H);
    if (otherRoom(cx, cy + 1)) cameraY = CHUNK_H * std::floor(cameraY / CHUNK_H);

    if ((int)currentViewID != previousViewID) {
        playBGMForViewID((int)currentViewID);
        // Outside any room the music changes but the last room's entities stay.
        if (currentViewID != LevelData::NO_VIEW) populateViewsWithIDAtViewPosition(0, cx, cy);
    }
}

void scLevel::playBGMForViewID(int id)
{
    const int group = id / 10;
    if (currentBGM && currentBGM->getViewID() == group) return;  // one group keeps its track playing
    releaseMusic();
    const char* track = roomTrackForViewID(id);
    std::printf("sound: %s\n", track);
    if (*track == '\0') return;
    currentBGM = ResourceManager::loadMusic(track);
    if (!currentBGM) return;
    currentBGM->setViewID(group);
    if (getGame()) getGame()->loopMusic(currentBGM);
}

void scLevel::releaseMusic()
{
    if (currentBGM) currentBGM->stop();
    forgetMusic();
    BGM::staticClearAll();
}

void scLevel::renderSprite(Sprite* sprite, float x, float y, unsigned char colour, bool keepColour)
{
    if (!sprite) return;
    sprite->setPosition((float)wholePixel(x - cameraX), (float)wholePixel(y + STATUS_BAR_H - cameraY));
    if (!keepColour && sightMode) colour = 15;
    sprite->setColorFromPointer(COLORSTRUCT::colorData((char)colour));
    sprite->draw();
}

void scLevel::renderTile(unsigned char tile, float x, float y, unsigned char colour)
{
    if (sightMode) {
        // In the x-ray sight blocks become white filled cells and everything else turns white.
        if (tileTraits(tile).block) {
            renderSprite(sprWater[8], x, y, 15, true);
            return;
        }
        colour = 15;
    }
    renderSprite(sprTexture[tile], x, y, colour, true);
}

void scLevel::drawTiles()
{
    const int tc = (int)std::floor(boundedCoordinate(cameraX) / TILE_SIZE);
    const int tr = (int)std::floor(boundedCoordinate(cameraY) / TILE_SIZE);
    const int magma = (int)magmaPhase, water = (int)waterPhase, item = (int)itemPhase;
    for (int i = tc - 1; i <= tc + CHUNK_COLUMNS; ++i) {
        for (int j = tr; j <= tr + CHUNK_ROWS; ++j) {
            const unsigned char t = levelData.get(i, j);
            const unsigned char c = levelData.getColor(i, j);
            if (c == 0) continue;
            if (sightMode && levelData.getExtraBit(i, j, 0)) continue;
            // Left of the view only tiles wider than one cell can show.
            if (i == tc - 1 && tileManager.getTileTextureRect(t).width == 1) continue;
            const float x = (float)TILE_SIZE * i, y = (float)TILE_SIZE * j;
            const bool aboveOpen = drawnOpenAbove(levelData.get(i, j - 1));
            const TileLook look = tileTraits(t).look;
            switch (look) {
            case TileLook::Hidden:
                break;
            case TileLook::Portal:
                renderSprite(sprPortals[(int)portalPhase], x, y, c, false);
                break;
            case TileLook::Lava:
                if (sightMode && !hasPowerup(POWERUP_FIRE)) renderSprite(sprWater[8], x, y, magmaColors[magma], false);
                else renderSprite(aboveOpen ? sprMagmaTop[magma] : sprMagma[magma], x, y, magmaColors[magma], false);
                break;
            case TileLook::Jello:
                if (sightMode) renderSprite(sprWater[8], x, y, jelloColors[magma], false);
                else renderSprite(aboveOpen ? sprMagmaTop[magma] : sprMagma[magma], x, y, jelloColors[magma], false);
                break;
            case TileLook::Water: {
                Sprite* s = aboveOpen ? sprWater[water] : sprWater[8];
                if (sightMode) renderSprite(s, x, y, waterSightColors[water / 2], true);
                else renderSprite(s, x, y, waterColors[water / 2], false);
                break;
            }
            case TileLook::Orb:
                renderSprite(sprOrb[item], x, y, 14, false);
                break;
            case TileLook::SaveLocation:
                renderSprite(sprSaveLocation[item], x, y, 14, false);
                break;
            case TileLook::XrayBlock:
                if (sightMode) renderSprite(sprWater[8], x, y, 15, false);
                break;
            case TileLook::GreenItem:  // the hidden items tremble
            case TileLook::RedItem: {
                const int r1 = std::rand() % 3;
                const int r2 = std::rand() % 3;
                if (look == TileLook::GreenItem) renderSprite(sprCollectible, x - 1 + r1, y - 1 + r2, 6, true);
                else renderSprite(sprCollectibleRed, x - 1 + r1, y - 1 + r2, 2, true);
                break;
            }
            case TileLook::Plain:
                renderTile(t, x, y, c);
            }
        }
    }
}
