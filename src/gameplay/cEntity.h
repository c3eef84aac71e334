#pragma once

#include <string>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "gameplay/Coordinates.h"
#include "gameplay/Hitbox.h"
#include "world/TileTraits.h"

class scLevel;
class SerializedBuffer;

// Base of every object that moves or acts in the world. The level owns its
// entities, updates and draws them in list order and deletes the destroyed
// ones right after their own update.
class cEntity {
public:
    cEntity();
    explicit cEntity(scLevel* level);

    // Keyed record of the entity's state; each class writes the base keys
    // first and then its own, replacing "classID" with its class name.
    virtual void serialize(SerializedBuffer* buffer);
    virtual void unserialize(SerializedBuffer* buffer);
    virtual void update();
    virtual void render();
    // Entities are deleted through this base by the level that owns them.
    virtual ~cEntity();

    cEntity* hitbox(int width, int height, int xoffset, int yoffset);

    void setPosition(float px, float py);
    void setPosition(sf::Vector2<float> p);
    sf::Vector2<float> getPosition() const;
    void setX(float px) { x = px; }
    float getX() const { return x; }
    void setY(float py) { y = py; }
    float getY() const { return y; }
    float getHspeed() const { return hspeed; }
    float getVspeed() const { return vspeed; }
    void setHspeed(float h) { hspeed = h; }
    void setVspeed(float v) { vspeed = v; }
    scLevel* getLevel() const { return level; }

    // Refreshes mask.x / mask.y from the position (truncated) and returns a copy.
    Hitbox getHitbox();
    // The same box without refreshing the mask (for the level's index of entities).
    Hitbox placedHitbox() const
    {
        Hitbox box = mask;
        box.x = wholePixel(x);
        box.y = wholePixel(y);
        return box;
    }
    std::string getType() const { return type; }
    // The kind without a copy, for the level's index of entities by kind.
    const std::string& typeName() const { return type; }
    bool getDestroyed() const { return destroyed; }
    void destroy() { destroyed = true; }

    // All queries ask whether this entity would touch something if it stood
    // at (px, py); they leave the mask placed there but do not move the entity.

    // First other entity of exactly this kind, in list order, or null.
    cEntity* collide(const std::string& kind, float px, float py);
    bool collideSolidTerrain(float px, float py);
    bool collideTile(unsigned char tile, float px, float py);
    // Appends every touched tile of that id, in scan order (columns outer).
    void collideTileInto(unsigned char tile, float px, float py, std::vector<sf::Vector2<int>>* out);
    bool collideActionTile(float px, float py);
    // Whether a touched tile has the trait, e.g. collideTileWith(&TileTraits::lava, x, y).
    bool collideTileWith(bool TileTraits::*trait, float px, float py);

    // Whether the box at the entity's position lies wholly outside the world grid (also for a
    // position that is not a number). Nothing out there can ever stop a fall or a flight.
    bool outsideWorldGrid() const;

protected:
    Hitbox mask;
    float x = 0;
    float y = 0;
    float vspeed = 0;
    float hspeed = 0;
    scLevel* level = nullptr;
    std::string type;
    bool destroyed = false;

private:
    // Shared tile scan: calls hit(i, j) for every tile the mask touches whose
    // id passes test(id); stops early when hit returns true.
    template <typename Test, typename Hit>
    void scanTiles(float px, float py, Test test, Hit hit);
};
