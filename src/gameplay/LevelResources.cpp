/*
 * Holds the level screen's shared picture sheet, sprites and sound effects as globals and fills
 * them from tables. Sounds go through a table of target pointers; sprites are cut from `texSuper`
 * by small helpers that take either a tile id with a frame offset or a cell position on the sheet.
 * `texSuper` is only read here until the final reset, so the caller has to set it before any
 * sprite is cut. After the registries have released the sprites and sounds, forgetLevelResources()
 * puts the pointers back to null so that none is left dangling.
 */
#include "gameplay/LevelResources.h"

#include <algorithm>

#include "app/Engine.h"
#include "app/GameOptions.h"
#include "app/PCmain.h"
#include "media/BufferedSound.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "world/TileManager.h"

GLtexture* texSuper = nullptr;

// These globals have static storage, so they are null until cutLevelSprites() or cutSmallFont()
// fills them. An array size changed here must also change in the header and in the table of
// forgetLevelResources().
Sprite* sprTexture[256];
Sprite* sprPortals[6];
Sprite* sprMagma[4];
Sprite* sprMagmaTop[4];
Sprite* sprWater[9];
Sprite* sprOrb[4];
Sprite* sprSaveLocation[4];
Sprite* sprCollection[2];
Sprite* sprCollectible;
Sprite* sprCollectibleRed;
Sprite* sprPlayerRight[2];
Sprite* sprPlayerLeft[2];
Sprite* sprVessel17Right[4];
Sprite* sprVessel17Left[4];
Sprite* sprBullet[4];
Sprite* sprSuperBullet[3];
Sprite* sprSparkle[3];
Sprite* sprHealthbar[5];
Sprite* sprSlimeLeft[2];
Sprite* sprSlimeRight[2];
Sprite* sprCrawlerLeft[2];
Sprite* sprCrawlerRight[2];
Sprite* sprWalkerTopLeft[2];
Sprite* sprWalkerTopRight[2];
Sprite* sprWalkerBottomLeft[2];
Sprite* sprWalkerBottomRight[2];
Sprite* sprYetiLeft[2];
Sprite* sprYetiRight[2];
Sprite* sprDragonLeft[16];
Sprite* sprDragonRight[16];
Sprite* sprEyegonLeft[16];
Sprite* sprEyegonRight[16];
Sprite* sprDragonFireball[4];
Sprite* sprSlugBoss;
Sprite* sprKnightBossLeft[5];
Sprite* sprKnightBossRight[5];
Sprite* sprKnightBossLaser;
Sprite* sprEyeBoss[6];
Sprite* sprEyeBossBullet;
Sprite* sprHive;
Sprite* sprGhostBoss;
Sprite* sprGhostBossEye;
Sprite* sprCowBoss;
Sprite* sprSteak;
Sprite* sprBee[4];
Sprite* sprOedKing;
Sprite* sprMummyBossLeft[2];
Sprite* sprMummyBossRight[2];
Sprite* sprMoonMan;
Sprite* sprDialogCorner[4];
Sprite* sprDialogSide[4];
Sprite* sprDialogBody;
Sprite* sprLetter[41];
Sprite* sprLetterX[41];
Sprite* sprArrowLeft;
Sprite* sprArrowRight;

BufferedSound* sndJump;
BufferedSound* sndJumpUpgrade;
BufferedSound* sndShoot;
BufferedSound* sndShootUpgrade;
BufferedSound* sndSwitchOn;
BufferedSound* sndSwitchOff;
BufferedSound* sndPop;
BufferedSound* sndPlayerHurt;
BufferedSound* sndSpeedUp;
BufferedSound* sndSpeedDown;
BufferedSound* sndBlockBreak;
BufferedSound* sndPortal;
BufferedSound* sndSlugBossShoot;
BufferedSound* sndEyeBossShoot;
BufferedSound* sndKnightBossShoot;
BufferedSound* sndGhostBossShoot;
BufferedSound* sndBossDie;
BufferedSound* sndSave;

unsigned char powerupColor[8] = {2, 13, 14, 5, 7, 10, 9, 3};

namespace {

// `target` points at the pointer to fill, which lets one loop serve both the globals here and the
// pointer that the caller owns.
struct SoundEntry {
    BufferedSound** target;
    const char* file;
    int voices;
    int volume;  // 0 leaves the default
};

// `f` and `g` select a frame relative to tile `t` and may be negative, for strips whose registered
// tile is not the first picture.
Sprite* tile(unsigned char t, int f, int g = 0) { return eng.createSpriteFromTile(texSuper, t, f, g); }
// Takes one sheet cell by column and row, without going through a tile id.
Sprite* cell(int c, int r) { return eng.createSpriteFromTileRect(texSuper, c, r, 1, 1, 0, 0); }
// Flips the sprite it is given and hands the same pointer back, so it must get a sprite of its own
// and not one also used unflipped. A null sprite passes through as null.
Sprite* mirrored(Sprite* s)
{
    if (s) s->setHFlip(true);
    return s;
}

// Both facings of a strip of frames: `left` as cut, `right` the mirror image
// (or the other way round when the sheet shows the figure facing right).
void facingPair(Sprite** asCut, Sprite** flipped, unsigned char t, const int (*frames)[2], int count)
{
    // Each frame is cut twice because the flip is stored in the sprite, so one object could not
    // serve both facings. Both arrays must have room for `count` sprites.
    for (int k = 0; k < count; ++k) {
        asCut[k] = tile(t, frames[k][0], frames[k][1]);
        flipped[k] = mirrored(tile(t, frames[k][0], frames[k][1]));
    }
}

// The dragon-like strips: the top k + 1 pixel rows of an 8-pixel-wide column
// of the sheet, drawn three times larger.
void growingStrip(Sprite** asCut, Sprite** flipped, float u)
{
    // Positions are given as if the sheet were 256 units wide and high, then scaled to its real
    // size: on a 512-pixel-wide sheet, u = 56 becomes pixel 112. Without a sheet the sizes count
    // as 0 instead of going through a null pointer.
    const float w = texSuper ? (float)texSuper->getWidth() : 0.0f;
    const float h = texSuper ? (float)texSuper->getHeight() : 0.0f;
    // Frame k shows k + 1 rows at three times their size: k = 0 is 24 x 3 from an 8 x 1 piece, and
    // k = 15 is 24 x 48 from 8 x 16. The top edge stays at 48 while the height grows.
    for (int k = 0; k < 16; ++k) {
        for (int side = 0; side < 2; ++side) {
            Sprite* s = eng.createSprite(texSuper, 24, 3 * (k + 1), u * w / 256, 48 * h / 256, 8 * w / 256,
                                         (k + 1) * h / 256);
            // Side 0 is kept as cut and side 1 is flipped, again as two separate sprites.
            if (side == 0) asCut[k] = s;
            else flipped[k] = mirrored(s);
        }
    }
}

}  // namespace

// `powerupSound` belongs to the caller, so it is filled here with the rest but
// forgetLevelResources() does not reset it.
void loadLevelSounds(BufferedSound*& powerupSound)
{
    // Not static, unlike the tile table below: it holds the address of the caller's
    // `powerupSound`, and a static table would keep the address from the first call.
    const SoundEntry table[] = {
        {&sndJump, "sfx_jump.wav", 2, 0},
        {&sndJumpUpgrade, "sfx_jump_upgrade.wav", 2, 0},
        {&sndShoot, "sfx_shoot.wav", 4, 0},
        {&sndShootUpgrade, "sfx_shoot_upgrade.wav", 4, 0},
        {&sndSwitchOn, "sfx_switch_on.wav", 2, 0},
        {&sndSwitchOff, "sfx_switch_off.wav", 2, 0},
        {&sndPop, "sfx_pop.wav", 5, 25},
        {&sndPlayerHurt, "sfx_hurt.wav", 1, 85},
        {&sndSpeedUp, "sfx_speed_up.wav", 2, 0},
        {&sndSpeedDown, "sfx_speed_down.wav", 2, 0},
        {&sndBlockBreak, "sfx_block_break.wav", 10, 0},
        {&sndPortal, "sfx_portal.wav", 4, 0},
        {&powerupSound, "sfx_powerup.wav", 1, 100},
        {&sndSave, "sfx_save.wav", 1, 100},
        {&sndSlugBossShoot, "sfx_slugboss_shoot.wav", 2, 0},
        {&sndEyeBossShoot, "sfx_eyeboss_shoot.wav", 2, 0},
        {&sndKnightBossShoot, "sfx_knightboss_shoot.wav", 1, 0},
        {&sndGhostBossShoot, "sfx_ghostboss_shoot.wav", 1, 0},
        {&sndBossDie, "sfx_boss_die.wav", 1, 100},
    };
    for (const SoundEntry& e : table) {
        *e.target = ResourceManager::loadSound(e.file, e.voices);
        // A sound that did not load stays null and is skipped; a volume of 0 in the table leaves
        // the setting untouched, so 0 cannot be used to mute a sound.
        if (*e.target && e.volume > 0) (*e.target)->setVolume(e.volume);
    }
}

void registerLevelTiles(TILEMANAGER& tm)
{
    struct TileEntry {
        unsigned char id;
        int column, row, w, h;
    };
    // Rows need not be sorted, since each carries its own id. The highest number written here,
    // 111, matches the limit of 112 in cutLevelSprites(), which has to grow if a higher id is
    // added.
    static const TileEntry table[] = {
        {0, 15, 4, 1, 1},   {1, 2, 0, 1, 1},    {16, 3, 0, 1, 1},   {2, 0, 2, 1, 1},    {3, 6, 3, 1, 1},
        {17, 7, 3, 1, 1},   {4, 0, 4, 1, 1},    {5, 0, 3, 1, 1},    {6, 1, 3, 1, 1},    {7, 2, 3, 1, 1},
        {8, 6, 0, 1, 1},    {9, 7, 0, 1, 1},    {10, 4, 3, 1, 1},   {11, 5, 3, 1, 1},   {12, 0, 0, 2, 2},
        {13, 4, 0, 1, 1},   {14, 7, 1, 1, 1},   {15, 0, 10, 1, 1},  {18, 1, 2, 1, 1},   {19, 6, 4, 1, 1},
        {20, 7, 4, 1, 1},   {21, 2, 2, 1, 1},   {22, 3, 6, 1, 1},   {23, 3, 7, 1, 1},   {24, 0, 12, 4, 4},
        {25, 7, 6, 1, 2},   {108, 16, 6, 1, 2}, {29, 1, 10, 1, 1},  {26, 7, 8, 1, 1},   {TILE_ORB, 6, 5, 1, 1},
        {31, 7, 8, 1, 1},   {32, 0, 11, 1, 1},  {33, 3, 3, 1, 1},   {35, 2, 10, 1, 1},  {36, 3, 10, 1, 1},
        {104, 4, 10, 1, 1}, {38, 2, 1, 1, 1},   {37, 4, 1, 1, 1},   {39, 3, 1, 1, 1},   {40, 8, 5, 2, 2},
        {41, 3, 5, 1, 1},   {42, 6, 10, 1, 1},  {43, 10, 5, 1, 1},  {44, 11, 5, 1, 1},  {45, 12, 5, 1, 1},
        {46, 12, 8, 2, 2},  {47, 0, 8, 1, 1},   {48, 0, 20, 4, 4},  {49, 0, 16, 4, 4},  {50, 12, 12, 1, 1},
        {51, 13, 12, 1, 1}, {52, 14, 12, 1, 1}, {53, 12, 13, 1, 1}, {54, 14, 13, 1, 1}, {55, 12, 14, 1, 1},
        {56, 13, 13, 1, 1}, {28, 8, 12, 4, 4},  {TILE_COLLECTION, 14, 14, 1, 1}, {TILE_COLLECTION_RED, 17, 5, 1, 1}, {103, 20, 20, 4, 4},
        {105, 14, 10, 1, 1}, {106, 16, 10, 1, 3}, {107, 16, 9, 1, 1}, {109, 17, 8, 4, 4}, {111, 26, 23, 6, 6},
    };
    for (const TileEntry& e : table) tm.genTile(e.id, e.column, e.row, e.w, e.h);
    // Forty glyphs, eight to a row from column 8, take ids 57 to 96: i = 10 gives id 67 at column
    // 10, row 1.
    for (int i = 0; i < 40; ++i) tm.genTile((unsigned char)(57 + i), 8 + i % 8, i / 8);  // letters
    // Ids 97 to 101 follow directly after the glyphs, at columns 12 to 16 of row 15.
    for (int j = 0; j < 5; ++j) tm.genTile((unsigned char)(97 + j), 12 + j, 15);         // shoot blocks
}

void cutSmallFont()
{
    // Uses the same cells as `sprLetter` in cutLevelSprites(). No size is passed, so the smaller
    // glyphs depend on the cell size in force when this is called; the two functions cannot share
    // one setting.
    for (int i = 0; i < 40; ++i) sprLetterX[i] = cell(8 + i % 8, i / 8);
    sprLetterX[40] = cell(16, 0);
}

void cutLevelSprites()
{
    // Slots 112 to 255 are set to null, so code indexing by an arbitrary tile byte has to expect a
    // null sprite.
    for (int t = 0; t < 256; ++t) sprTexture[t] = t < 112 ? tile((unsigned char)t, 0) : nullptr;
    for (int f = 0; f < 6; ++f) sprPortals[f] = tile(4, f);
    // The middle frame appears twice, so stepping through indices 0 to 3 and round again swings
    // back and forth without a jump. The orb and bee frames below work the same way.
    const int magmaFrames[4] = {3, 4, 5, 4}, magmaTopFrames[4] = {0, 1, 2, 1};
    for (int k = 0; k < 4; ++k) {
        sprMagma[k] = tile(21, magmaFrames[k]);
        sprMagmaTop[k] = tile(21, magmaTopFrames[k]);
    }
    for (int f = 0; f < 8; ++f) sprWater[f] = tile(32, f);
    sprWater[8] = tile(32, 7, -1);
    const int orbFrames[4] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) sprOrb[k] = tile(TILE_ORB, orbFrames[k]);
    // The offsets run -2, -1, 0, 1, so the registered tile itself is the third picture, at index
    // 2.
    for (int k = 0; k < 4; ++k) sprSaveLocation[k] = tile(41, k - 2);
    sprCollection[0] = tile(TILE_COLLECTION, 0);
    sprCollection[1] = tile(TILE_COLLECTION, -1);
    sprCollectible = eng.createSpriteFromTileRect(texSuper, 29, 29, 3, 3, 0, 0);
    // The picture spans 3 x 3 cells, so its size is set explicitly to 24 x 24.
    if (sprCollectible) sprCollectible->setSize(24, 24);
    sprCollectibleRed = tile(TILE_COLLECTION_RED, 0);

    const int two[2][2] = {{0, 0}, {1, 0}};
    // The first array gets the frames as cut and the second the mirrored ones. The player is drawn
    // facing right on the sheet, so Right comes first; for figures drawn facing left, such as the
    // slime below, Left does.
    facingPair(sprPlayerRight, sprPlayerLeft, 1, two, 2);
    const int mode = GAMEOPTIONSSTRUCT::graphicsMode;
    // The graphics mode picks a pair of rows: mode 3 gives r = 2 and so frames in rows 2 and 3,
    // mode 4 gives rows 4 and 5, and other modes rows 0 and 1. It is read only while cutting, so a
    // later change of mode shows once the sprites are cut again.
    const int r = mode == 3 ? 2 : mode == 4 ? 4 : 0;
    const int vessel[4][2] = {{16, r}, {17, r}, {16, r + 1}, {17, r + 1}};
    facingPair(sprVessel17Right, sprVessel17Left, 1, vessel, 4);

    for (int f = 0; f < 4; ++f) sprBullet[f] = tile(22, f);
    for (int f = 0; f < 3; ++f) sprSuperBullet[f] = tile(23, f);
    for (int k = 0; k < 3; ++k) sprSparkle[k] = cell(k, 7);
    for (int k = 0; k < 5; ++k) sprHealthbar[k] = cell(k, 9);

    const int crawler[2][2] = {{0, 0}, {-1, 0}};
    const int walkerBottom[2][2] = {{0, 1}, {1, 1}};
    facingPair(sprSlimeLeft, sprSlimeRight, 13, two, 2);
    facingPair(sprCrawlerLeft, sprCrawlerRight, 14, crawler, 2);
    facingPair(sprWalkerTopLeft, sprWalkerTopRight, 105, two, 2);
    facingPair(sprWalkerBottomLeft, sprWalkerBottomRight, 105, walkerBottom, 2);
    facingPair(sprYetiLeft, sprYetiRight, 46, two, 2);
    growingStrip(sprDragonLeft, sprDragonRight, 56);
    growingStrip(sprEyegonLeft, sprEyegonRight, 128);
    for (int f = 0; f < 4; ++f) sprDragonFireball[f] = tile(47, f);
    sprSlugBoss = tile(24, 0);
    const int five[5][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    facingPair(sprKnightBossLeft, sprKnightBossRight, 48, five, 5);
    // Same frame as `sprWater[8]`, but a sprite of its own, so changing one does not affect the
    // other.
    sprKnightBossLaser = tile(32, 7, -1);
    for (int f = 0; f < 6; ++f) sprEyeBoss[f] = tile(49, f);
    sprEyeBossBullet = cell(8, 10);
    sprHive = tile(40, 0);
    sprGhostBoss = tile(28, 0);
    sprGhostBossEye = cell(8, 11);
    sprCowBoss = tile(103, 0);
    sprSteak = eng.createSpriteFromTileRect(texSuper, 15, 13, 2, 2, 0, 0);
    const int beeCells[4] = {0, 1, 2, 1};
    for (int k = 0; k < 4; ++k) sprBee[k] = cell(beeCells[k], 6);
    sprOedKing = tile(111, 0);
    const int mummy[2][2] = {{0, 0}, {0, 1}};
    facingPair(sprMummyBossRight, sprMummyBossLeft, 109, mummy, 2);
    sprMoonMan = tile(106, 0);

    const int corners[4][2] = {{13, 5}, {15, 5}, {15, 7}, {13, 7}};
    for (int k = 0; k < 4; ++k) sprDialogCorner[k] = cell(corners[k][0], corners[k][1]);
    // Each row is column, row, horizontal scale, vertical scale. The top and bottom edges stretch
    // 11 times sideways and the left and right edges 4 times downwards, matching the 11 x 4 body;
    // with the corners the whole frame measures 13 x 6 cells.
    const int sides[4][4] = {{14, 5, 11, 1}, {15, 6, 1, 4}, {14, 7, 11, 1}, {13, 6, 1, 4}};
    for (int k = 0; k < 4; ++k) {
        sprDialogSide[k] = cell(sides[k][0], sides[k][1]);
        if (sprDialogSide[k]) sprDialogSide[k]->setScale((float)sides[k][2], (float)sides[k][3]);
    }
    sprDialogBody = cell(14, 6);
    if (sprDialogBody) sprDialogBody->setScale(11, 4);
    // Index 0 to 39 follows the sheet order of the glyphs; the 41st lies apart from that block, at
    // column 16, row 0, and is cut separately.
    for (int i = 0; i < 40; ++i) sprLetter[i] = cell(8 + i % 8, i / 8);
    sprLetter[40] = cell(16, 0);
    sprArrowLeft = cell(16, 4);
    sprArrowRight = cell(17, 4);
}

// Only resets pointers and frees nothing, so it must run after the registries have done so; run
// earlier, it would merely lose the level's access to live sprites and sounds.
void forgetLevelResources()
{
    // Sprites and sounds belong to their registries, which free them by loading id.
    struct Group {
        Sprite** first;
        int count;
    };
    // Single sprites are passed by address as groups of one. A sprite global added above needs a
    // row here, with a count equal to its array size: too small leaves stale pointers, too large
    // writes past the array.
    const Group groups[] = {
        {sprTexture, 256},
        {sprPortals, 6},
        {sprMagma, 4},
        {sprMagmaTop, 4},
        {sprWater, 9},
        {sprOrb, 4},
        {sprSaveLocation, 4},
        {sprCollection, 2},
        {&sprCollectible, 1},
        {&sprCollectibleRed, 1},
        {sprPlayerRight, 2},
        {sprPlayerLeft, 2},
        {sprVessel17Right, 4},
        {sprVessel17Left, 4},
        {sprBullet, 4},
        {sprSuperBullet, 3},
        {sprSparkle, 3},
        {sprHealthbar, 5},
        {sprSlimeLeft, 2},
        {sprSlimeRight, 2},
        {sprCrawlerLeft, 2},
        {sprCrawlerRight, 2},
        {sprWalkerTopLeft, 2},
        {sprWalkerTopRight, 2},
        {sprWalkerBottomLeft, 2},
        {sprWalkerBottomRight, 2},
        {sprYetiLeft, 2},
        {sprYetiRight, 2},
        {sprDragonLeft, 16},
        {sprDragonRight, 16},
        {sprEyegonLeft, 16},
        {sprEyegonRight, 16},
        {sprDragonFireball, 4},
        {&sprSlugBoss, 1},
        {sprKnightBossLeft, 5},
        {sprKnightBossRight, 5},
        {&sprKnightBossLaser, 1},
        {sprEyeBoss, 6},
        {&sprEyeBossBullet, 1},
        {&sprHive, 1},
        {&sprGhostBoss, 1},
        {&sprGhostBossEye, 1},
        {&sprCowBoss, 1},
        {&sprSteak, 1},
        {sprBee, 4},
        {&sprOedKing, 1},
        {sprMummyBossLeft, 2},
        {sprMummyBossRight, 2},
        {&sprMoonMan, 1},
        {sprDialogCorner, 4},
        {sprDialogSide, 4},
        {&sprDialogBody, 1},
        {sprLetter, 41},
        {sprLetterX, 41},
        {&sprArrowLeft, 1},
        {&sprArrowRight, 1},
    };
    for (const Group& g : groups) std::fill(g.first, g.first + g.count, nullptr);
    // A sound added to the globals needs an entry here as well as in loadLevelSounds().
    BufferedSound** const sounds[] = {
        &sndJump, &sndJumpUpgrade, &sndShoot, &sndShootUpgrade, &sndSwitchOn, &sndSwitchOff,
        &sndPop, &sndPlayerHurt, &sndSpeedUp, &sndSpeedDown, &sndBlockBreak, &sndPortal,
        &sndSlugBossShoot, &sndEyeBossShoot, &sndKnightBossShoot, &sndGhostBossShoot, &sndBossDie,
        &sndSave,
    };
    for (BufferedSound** sound : sounds) *sound = nullptr;
    texSuper = nullptr;
}
