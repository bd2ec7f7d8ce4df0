/*
 * Checks the pool that hands out copies of templates by key. A key is a template's bare file name,
 * whatever folder below the pooled one holds it, or a projectile's name with a suffix. Templates
 * and projectile definitions are read when the pooler wakes, so a test prepares them before it
 * starts the services.
 */
#include "rules/database_manager.h"
#include "rules/definitions/projectile_info.h"
#include "run/services/services_test.h"

namespace {

class ObjectPool : public ServicesTest {
protected:
    ObjectPool() { WriteData("templates/pooled/things/Ball.json", "{}"); }

    Object& Take(Object* parent = nullptr) { return Pool().GiveMeObject("Ball", parent, {5, 6}, &isNew); }

    bool isNew = false;
};

TEST_F(ObjectPool, ReusesTheCopyThatRestedLongest) {
    StartOwnServices();
    Object& first = Take();
    Object& second = Take();
    EXPECT_TRUE(isNew);
    // The second copy is returned first and so has rested longer; it must come out first, as from
    // a queue.
    Pool().ReturnObjectToPool(second, "Ball");
    Pool().ReturnObjectToPool(first, "Ball");
    EXPECT_FALSE(first.IsActive());

    Object& shelf = Make(R"({"position": [100, 0]})");
    EXPECT_EQ(&Take(&shelf), &second);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(second.Parent(), &shelf);
    EXPECT_EQ(second.Position(), Vec2(5, 6));
    // With true the position is relative to the parent, so (5, 6) under a shelf at x = 100 lands
    // at 105. Take gives a world position, which stays (5, 6) under the same shelf.
    EXPECT_EQ(&Pool().GiveMeObject("Ball", &shelf, {5, 6}, true), &first);
    EXPECT_EQ(first.Position(), Vec2(105, 6));
    EXPECT_TRUE(first.IsActive());
}

TEST_F(ObjectPool, NeverHandsOutADestroyedCopy) {
    StartOwnServices();
    Object& shelf = Make("{}");
    const Handle<Object> discarded = Take();
    Pool().ReturnObjectToPool(Take(&shelf), "Ball");
    // One copy is destroyed on its return, and another is already back when the parent it was
    // taken under is destroyed. The pool must pass over both.
    Pool().ReturnObjectToPool(*discarded, "Ball", true);
    shelf.Destroy();
    RunFrames(1);
    EXPECT_FALSE(discarded);
    Take();
    EXPECT_TRUE(isNew);
}

TEST_F(ObjectPool, AProjectileHasItsMainKeyAndOneForEachOtherTemplate) {
    ProjectileInfo dart;
    dart.functionName = "Dart";
    dart.HitSoundTemplate = dart.skill_chainEffectTemplate = TemplateRef("pooled/things/Ball");
    DatabaseManager::ProjectileList.push_back(&dart);
    StartOwnServices();
    // The list holds a pointer to a local object, so it is emptied before that object goes out of
    // scope. The keys have been built by then.
    DatabaseManager::ProjectileList.clear();

    for (const char* key : {"Dartmain", "Dart_HitSound", "DartchainEffect"}) EXPECT_TRUE(Pool().HasKey(key)) << key;
    // Dartmain is a known key but has no template behind it, Dartdeath was never given one, and
    // ball differs from Ball in case; all three throw.
    for (const char* key : {"Dartmain", "Dartdeath", "ball"}) {
        EXPECT_ANY_THROW(Pool().GiveMeObject(key, nullptr, {0, 0}, false)) << key;
    }
}

TEST_F(ObjectPool, TwoTemplatesOfOneNameStopTheStartUp) {
    WriteData("templates/pooled/toys/Ball.json", "{}");
    EXPECT_THROW(StartOwnServices(), DataError);
}

}  // namespace
