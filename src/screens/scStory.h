#pragma once
// The story intro: the ship in flight, the hero and the crate inside, the laser hit and the
// explosion, the flight out of the broken hull and the fall onto the planet of the title scene.
// Every event happens at a fixed frame; the action key skips to the title screen.
#include <string>

#include "app/cScreen.h"
#include "world/TileManager.h"

class BGM;
class BufferedSound;
class GLtexture;
class Sprite;

extern BufferedSound* sndExplode;
extern BufferedSound* sndLaser;
extern BufferedSound* sndFly;
extern BufferedSound* sndThrow;
extern BGM* sndShip;

class scStory : public cScreen {
 public:
  explicit scStory(Game* game);

  void start() override;
  void run() override;
  void end() override;
  // The main loop treats the story like the title screen (Escape ends the program).
  std::string getName() override { return "title"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  void renderSprite(Sprite* sprite, float x, float y, unsigned char color);

  int getFrame() const { return n; }
  float getHeroX() const { return heroX; }
  float getHeroY() const { return heroY; }
  float getCrateX() const { return crateX; }
  float getCrateY() const { return crateY; }
  float getBoltX() const { return boltX; }
  float getBoltY() const { return boltY; }
  bool isHeroFacingLeft() const { return facingLeft; }
  int getFallScroll() const { return fallScroll; }
  // Sprites drawn in the last frame, the overlay not counted.
  int getDrawCount() const { return drawCount; }

 private:
  void scrollStars();
  void drawOutside();
  void moveInside();
  void drawInside();
  void drawFall();
  Sprite* heroFrame(bool mirrored, int picture) const;
  unsigned char heroColor() const;

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;

  Sprite* light = nullptr;
  Sprite* lightMirrored = nullptr;
  Sprite* platformLeft = nullptr;
  Sprite* platform = nullptr;
  Sprite* platformFoot = nullptr;
  Sprite* crate = nullptr;
  Sprite* bolt = nullptr;
  Sprite* explosion[3] = {};
  Sprite* heroMirrored[2] = {};
  Sprite* hero[2] = {};
  Sprite* nearStars = nullptr;
  Sprite* farStars = nullptr;
  Sprite* cover = nullptr;
  Sprite* ship = nullptr;
  Sprite* ground = nullptr;
  Sprite* lander = nullptr;
  Sprite* star[3] = {};

  int lightA = 0;
  int lightB = 0;
  int n = 0;
  int animation = 0;
  int explosionCounter = 0;
  float heroX = 0, heroY = 0;
  float crateX = 0, crateY = 0;
  float crateSpeedX = 0, crateSpeedY = 0;
  float pileX = 0, pileY = 0;
  float boltX = 0, boltY = 0;
  float nearOffset = 0, farOffset = 0;
  bool facingLeft = false;
  int fallScroll = 0;
  int drawCount = 0;
};
