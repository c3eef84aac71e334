#pragma once
// Base of every enemy, boss and enemy projectile: hit points, contact damage, the hurt flash with
// its shot immunity, a stun counter, the creature's colour and its reaction to the player's shots.
#include <cstddef>
#include <string>
#include <vector>

#include "gameplay/cEntity.h"

class Sprite;
class BufferedSound;

// One row of a creature's table of hit points and contact damage by colour.
struct ColorStats {
  int color;  // palette index of the row; kAnyColor marks the row for every other colour
  int hp;
  int damage;
};
constexpr int kAnyColor = -1;

// The row for `color`, or the table's kAnyColor row (its last row) when no row names the colour.
inline const ColorStats& statsForColor(const ColorStats* table, std::size_t rows, unsigned char color) {
  for (std::size_t i = 0; i + 1 < rows; ++i)
    if (table[i].color == color) return table[i];
  return table[rows - 1];
}
template <std::size_t N>
const ColorStats& statsForColor(const ColorStats (&table)[N], unsigned char color) {
  return statsForColor(table, N, color);
}

// The colours a table gives rows of their own: the kinds of the creature a world may place.
inline std::vector<unsigned char> kindColors(const ColorStats* table, std::size_t rows) {
  std::vector<unsigned char> out;
  for (std::size_t i = 0; i < rows; ++i)
    if (table[i].color != kAnyColor) out.push_back(static_cast<unsigned char>(table[i].color));
  return out;
}

// Colour that marks most creatures as inert decorations: they neither move nor can be shot.
constexpr unsigned char kInertColor = 11;

class cBasicEnemy : public cEntity {
 public:
  explicit cBasicEnemy(scLevel* level);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override {}
  void render() override {}
  // Runs once, when the hit points fall to 0 or below, just before the creature is destroyed.
  virtual void onDie() {}

  // The per-frame step every creature runs from its update(): timers, then one shot.
  void basicEnemyTick();
  void hurt(int n);

  void setHP(int n);
  int getHP() const { return hp; }
  int getStartHP() const { return startHP; }
  void setDamage(int n) { damage = n; }
  int getDamage() const { return damage; }
  void setColor(unsigned char c) { colorStart = c; color = c; }
  unsigned char getColor() const { return colorStart; }
  unsigned char getDrawColor() const { return color; }
  void setDefaultHurtTime(int n) { flashTime = n; }
  void stun(int n) { stunTimer = n; }
  bool isStunned() const { return stunTimer > 0; }
  bool isHurt() const { return hurtTimer > 0; }

 protected:
  // Sets hit points and contact damage from a colour table row.
  void applyStats(const ColorStats& row);
  // Puts the creature at (px, py) in colour `c` with the type `kind`, or "nothing" when the colour
  // marks it inert.
  void placeAs(const char* kind, float px, float py, unsigned char c);

  // Shared movement steps (CreatureSteps.cpp).
  // Walks `hspeed` along the ground, turning (without moving) at walls, at ledges when standing and
  // at view borders.
  void patrolStep();
  // Gravity with the fall speed capped at 8, landing snapped to the tile grid.
  void fallingStep();
  // The big bosses' pacing: turns at walls and where the box's leading edge crosses a view border.
  void knightWalkStep();

  // Shared drawing and effects; all of them do nothing without a level, sprite or sound.
  bool inNormalSight() const;
  void draw(Sprite* sprite, float px, float py, unsigned char colour) const;
  void playEffect(BufferedSound* sound) const;
  void sparkleAt(float px, float py) const;
  cEntity* player() const;

  int damage = 0;
  int hp = 0;
  int startHP = 0;
  int hurtTimer = 0;
  int hurtTime = 0;
  int stunTimer = 0;
  unsigned char colorStart = 0;
  int flashTime = 10;
  bool hasSetHP = false;
  unsigned char color = 0;
};
