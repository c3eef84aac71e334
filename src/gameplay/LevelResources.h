#pragma once

// The level screen's sheet, sprite set and sound effects, shared by every
// entity class. The level screen builds them in start() and frees them in end().

class BufferedSound;
class GLtexture;
class Sprite;

extern GLtexture* texSuper;

extern Sprite* sprTexture[256];
extern Sprite* sprPortals[6];
extern Sprite* sprMagma[4];
extern Sprite* sprMagmaTop[4];
extern Sprite* sprWater[9];  // [8] is the filled cell
extern Sprite* sprOrb[4];
extern Sprite* sprSaveLocation[4];
extern Sprite* sprCollection[2];
extern Sprite* sprCollectible;
extern Sprite* sprCollectibleRed;
extern Sprite* sprPlayerRight[2];
extern Sprite* sprPlayerLeft[2];
extern Sprite* sprVessel17Right[4];
extern Sprite* sprVessel17Left[4];
extern Sprite* sprBullet[4];
extern Sprite* sprSuperBullet[3];
extern Sprite* sprSparkle[3];
extern Sprite* sprHealthbar[5];
extern Sprite* sprSlimeLeft[2];
extern Sprite* sprSlimeRight[2];
extern Sprite* sprCrawlerLeft[2];
extern Sprite* sprCrawlerRight[2];
extern Sprite* sprWalkerTopLeft[2];
extern Sprite* sprWalkerTopRight[2];
extern Sprite* sprWalkerBottomLeft[2];
extern Sprite* sprWalkerBottomRight[2];
extern Sprite* sprYetiLeft[2];
extern Sprite* sprYetiRight[2];
extern Sprite* sprDragonLeft[16];
extern Sprite* sprDragonRight[16];
extern Sprite* sprEyegonLeft[16];
extern Sprite* sprEyegonRight[16];
extern Sprite* sprDragonFireball[4];
extern Sprite* sprSlugBoss;
extern Sprite* sprKnightBossLeft[5];
extern Sprite* sprKnightBossRight[5];
extern Sprite* sprKnightBossLaser;
extern Sprite* sprEyeBoss[6];
extern Sprite* sprEyeBossBullet;
extern Sprite* sprHive;
extern Sprite* sprGhostBoss;
extern Sprite* sprGhostBossEye;
extern Sprite* sprCowBoss;
extern Sprite* sprSteak;
extern Sprite* sprBee[4];
extern Sprite* sprOedKing;
extern Sprite* sprMummyBossLeft[2];
extern Sprite* sprMummyBossRight[2];
extern Sprite* sprMoonMan;
extern Sprite* sprDialogCorner[4];  // top-left, top-right, bottom-right, bottom-left
extern Sprite* sprDialogSide[4];    // top, right, bottom, left
extern Sprite* sprDialogBody;
extern Sprite* sprLetter[41];   // digits, A-Z, [40] "+", drawn 24 x 24
extern Sprite* sprLetterX[41];  // the same glyphs drawn 16 x 16
extern Sprite* sprArrowLeft;
extern Sprite* sprArrowRight;

extern BufferedSound* sndJump;
extern BufferedSound* sndJumpUpgrade;
extern BufferedSound* sndShoot;
extern BufferedSound* sndShootUpgrade;
extern BufferedSound* sndSwitchOn;
extern BufferedSound* sndSwitchOff;
extern BufferedSound* sndPop;
extern BufferedSound* sndPlayerHurt;
extern BufferedSound* sndSpeedUp;
extern BufferedSound* sndSpeedDown;
extern BufferedSound* sndBlockBreak;
extern BufferedSound* sndPortal;
extern BufferedSound* sndSlugBossShoot;
extern BufferedSound* sndEyeBossShoot;
extern BufferedSound* sndKnightBossShoot;
extern BufferedSound* sndGhostBossShoot;
extern BufferedSound* sndBossDie;
extern BufferedSound* sndSave;

// Colours the player cycles through during a powerup pause.
extern unsigned char powerupColor[8];

class TILEMANAGER;

// Steps of the level screen's start(): the sound table, the tile table of
// the sheet, the small font (cut with 16 x 16 cells) and the sprite table.
void loadLevelSounds(BufferedSound*& powerupSound);
void registerLevelTiles(TILEMANAGER& tileManager);
void cutSmallFont();
void cutLevelSprites();
// Clears every sprite and sound pointer once the level has freed them.
void forgetLevelResources();
