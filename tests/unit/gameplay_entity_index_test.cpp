// The level's index of entities by kind against the plain walk of the whole list: random crowds
// of boxes whose members move, add others and destroy themselves during the update pass, and
// ask about random kinds at random places; every answer must be the walk's.
#include "level_fixture.h"

namespace {

const char* const KINDS[] = {"slime", "crawler", "bullet", "player", "ghost"};

// The first entity of `kind`, in list order and other than `asker`, touching `box`.
cEntity* plainScan(scLevel* level, const cEntity* asker, const std::string& kind, const Hitbox& box)
{
    for (cEntity* other : *level->getEntities()) {
        if (other == asker || other->getType() != kind) continue;
        if (box.collides(other->getHitbox())) return other;
    }
    return nullptr;
}

struct Crowd : cEntity {
    int* mismatches;
    Crowd(scLevel* owner, float px, float py, int* bad) : cEntity(owner), mismatches(bad)
    {
        type = KINDS[std::rand() % 5];
        x = px;
        y = py;
        hitbox(std::rand() % 40, std::rand() % 40, std::rand() % 9 - 4, std::rand() % 9 - 4);
    }
    void update() override
    {
        x += std::rand() % 31 - 15;
        y += std::rand() % 31 - 15;
        for (int q = 0; q < 3; ++q) {
            const std::string kind = KINDS[std::rand() % 5];
            const float px = x + std::rand() % 61 - 30, py = y + std::rand() % 61 - 30;
            cEntity* got = collide(kind, px, py);
            if (got != plainScan(level, this, kind, mask)) ++*mismatches;
        }
        if (std::rand() % 20 == 0) level->add(new Crowd(level, x, y, mismatches));
        if (std::rand() % 25 == 0) destroy();
    }
};

}  // namespace

TEST_F(LevelTest, KindIndexAnswersAsThePlainWalkOfTheList)
{
    startLevel();
    int mismatches = 0, queries = 0;
    for (int world = 0; world < 4; ++world) {
        std::srand(100 + world);
        // Also a list changed by hand between frames: emptied but for the player and refilled.
        auto& list = *level->getEntities();
        for (size_t i = 1; i < list.size(); ++i) delete list[i];
        list.resize(1);
        level->entitiesChanged();
        const int crowd = 20 + 60 * world;
        for (int i = 0; i < crowd; ++i)
            level->add(new Crowd(level.get(), 200 + std::rand() % 300, 100 + std::rand() % 150, &mismatches));
        for (int f = 0; f < 30; ++f) {
            queries += 3 * (int)list.size();
            frame();
        }
    }
    EXPECT_EQ(mismatches, 0) << "of about " << queries << " queries";
}
