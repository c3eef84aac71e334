// The level's index of entities by kind, and its grid for crowded kinds, against the plain walk
// of the whole list: random crowds whose members move (now and then far, over many cells),
// change their boxes (to huge, empty and negative ones too), add others and destroy themselves
// and others during the update pass, are moved by hand between frames, and ask about random
// kinds at random places during the pass and outside it; every answer must be the walk's.
#include "level_fixture.h"

namespace {

// Crawlers are common enough to be kept in the grid in the larger crowds; the others are not.
const char* const KINDS[] = {"crawler", "crawler", "crawler", "crawler", "slime", "bullet", "player", "ghost"};
const char* randomKind() { return KINDS[std::rand() % 8]; }
int between(int lo, int hi) { return lo + std::rand() % (hi - lo + 1); }

// The first entity of `kind`, in list order and other than `asker`, touching `box`.
cEntity* plainScan(scLevel* level, const cEntity* asker, const std::string& kind, const Hitbox& box)
{
    for (cEntity* other : *level->getEntities()) {
        if (other == asker || other->getType() != kind) continue;
        if (box.collides(other->getHitbox())) return other;
    }
    return nullptr;
}

struct Tally {
    int queries = 0, found = 0, mismatches = 0;
};

struct Crowd : cEntity {
    Tally* tally;
    Crowd(scLevel* owner, float px, float py, Tally* t) : cEntity(owner), tally(t)
    {
        type = randomKind();
        x = px;
        y = py;
        reshape();
    }
    // Mostly creature-sized boxes, offset up to beyond their own size; now and then a box wider
    // than the grid bins, one of no size or one of negative size.
    void reshape()
    {
        switch (std::rand() % 30) {
        case 0: hitbox(between(400, 3000), between(24, 900), between(-1500, 0), between(-400, 0)); break;
        case 1: hitbox(0, between(1, 40), 0, 0); break;
        case 2: hitbox(-between(1, 40), between(1, 40), between(-30, 30), 0); break;
        default: hitbox(between(1, 40), between(1, 40), between(-30, 30), between(-30, 30));
        }
    }
    void ask(const std::string& kind, float px, float py)
    {
        cEntity* got = collide(kind, px, py);
        ++tally->queries;
        if (got) ++tally->found;
        if (got != plainScan(level, this, kind, mask)) ++tally->mismatches;
    }
    void update() override
    {
        if (std::rand() % 30 == 0) {
            x += between(-600, 600);
            y += between(-300, 300);
        } else {
            x += between(-15, 15);
            y += between(-15, 15);
        }
        ask(randomKind(), x + between(-30, 30), y + between(-30, 30));
        // Another entity's question about this one's kind while this one is under way, as when a
        // shot hurts a creature that then looks around.
        auto& list = *level->getEntities();
        if (auto* other = dynamic_cast<Crowd*>(list[std::rand() % list.size()]))
            other->ask(type, x + between(-30, 30), y + between(-30, 30));
        if (std::rand() % 15 == 0) reshape();
        for (int q = 0; q < 2; ++q) ask(randomKind(), x + between(-30, 30), y + between(-30, 30));
        // A step after its last question: only the binning at the end of its update sees it.
        if (std::rand() % 4 == 0) x += between(-100, 100);
        if (std::rand() % 20 == 0) level->add(new Crowd(level, x, y, tally));
        if (std::rand() % 60 == 0) list[std::rand() % list.size()]->destroy();
        if (std::rand() % 25 == 0) destroy();
    }
};

}  // namespace

TEST_F(LevelTest, KindIndexAnswersAsThePlainWalkOfTheList)
{
    startLevel();
    Tally tally;
    bool gridUsed = false;
    for (int world = 0; world < 4; ++world) {
        std::srand(100 + world);
        // Also a list changed by hand between frames: emptied but for the player and refilled.
        auto& list = *level->getEntities();
        for (size_t i = 1; i < list.size(); ++i) delete list[i];
        list.resize(1);
        level->entitiesChanged();
        const int crowd = 20 + world * world * 40;
        for (int i = 0; i < crowd; ++i)
            level->add(new Crowd(level.get(), (float)between(-200, 1200), (float)between(-100, 500), &tally));
        for (int f = 0; f < 30; ++f) {
            frame();
            gridUsed = gridUsed || level->getEntityIndex().usesGrid("crawler");
            // Entities moved between frames, with questions asked outside the pass in every
            // other frame (so the next pass alone must find the others moved).
            for (int k = 0; k < 10; ++k) {
                auto* moved = dynamic_cast<Crowd*>(list[std::rand() % list.size()]);
                if (moved) moved->setPosition(moved->getX() + between(-200, 200), moved->getY() + between(-100, 100));
                auto* asker = dynamic_cast<Crowd*>(list[std::rand() % list.size()]);
                if (asker && f % 2) asker->ask(randomKind(), asker->getX(), asker->getY());
            }
        }
    }
    EXPECT_TRUE(gridUsed);
    EXPECT_GT(tally.found, tally.queries / 10) << "the crowds must touch often enough to tell";
    EXPECT_EQ(tally.mismatches, 0) << "of " << tally.queries << " queries";
}
