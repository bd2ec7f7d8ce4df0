/*
 * Exercises ray casts, overlaps and trigger contacts on colliders in a live scene. The first tests
 * use a small field whose distances can be worked out by hand. The last two make random changes to
 * many colliders and after each one compare the engine with a scan written in the test. Those
 * scans walk a list called enabled, which has to mirror the order in which colliders were enabled,
 * because that order decides between equal distances and sets the order of overlaps and contacts.
 */
#include "engine/physics/physics.h"

#include <random>
#include <set>

#include "engine/physics/circle_grid.h"

#include "support/scene_test.h"

namespace {

struct Toucher : Component {
    // Has to be set before the first contact, as calling an empty std::function throws.
    std::function<void(Collider&)> onContact;
    void OnTriggerEnter(Collider& other) override { onContact(other); }
};

struct Collisions : SceneTest {
    // Along the x axis Near covers 90 to 110, Far covers 280 to 320 because its scale doubles the
    // radius, and the wall stands at 500. They are listed out of order of distance, so a hit on
    // the nearest cannot come from the listing.
    Object& field = Make(R"({"children": [
        {"name": "Far", "position": [300, 0], "scale": 2, "Collider": {"layer": "Enemy", "radius": 10}},
        {"name": "Wall", "position": [500, 0], "Collider": {"layer": "Wall", "from": [0, -50], "to": [0, 50]}},
        {"name": "Near", "position": [100, 0], "Collider": {"layer": "Enemy", "radius": 10}}]})");

    std::optional<float> Cast(Vec2 origin, Vec2 direction, float length, LayerMask layers,
                              const char* passedBy = nullptr) {
        const Collider* passed = passedBy ? field.At(passedBy).Get<Collider>() : nullptr;
        const auto hit = Physics::RaycastFirst(origin, direction, length, layers, passed);
        return hit ? std::optional(hit->distance) : std::nullopt;
    }
};

TEST_F(Collisions, RaysHitNearestFirst) {
    const LayerMask both{PhysicsLayer::Enemy, PhysicsLayer::Wall};
    // The direction has length 7 but the distance is still 100 - 10 = 90, in world units.
    EXPECT_EQ(Cast({0, 0}, {7, 0}, 1000, both), 90);
    EXPECT_EQ(Cast({0, 0}, {7, 0}, 1000, both, "Near"), 280);
    EXPECT_EQ(Cast({0, 0}, {7, 0}, 1000, both, "Far"), 90);
    // The ray starts inside Near, which counts as a hit at distance 0. Passing Near by leaves Far
    // at 280 - 105 = 175.
    EXPECT_EQ(Cast({105, 0}, {1, 0}, 200, both), 0);
    EXPECT_EQ(Cast({105, 0}, {1, 0}, 200, both, "Near"), 175);
    EXPECT_EQ(Cast({0, 0}, {1, 0}, 1000, PhysicsLayer::Wall), 500);
    EXPECT_EQ(Cast({0, 0}, {1, 0}, 80, both), std::nullopt);
    EXPECT_EQ(Cast({0, 60}, {1, 0}, 1000, both), std::nullopt);
    EXPECT_EQ(Cast({0, 0}, {-1, 0}, 1000, both), std::nullopt);
}

TEST_F(Collisions, AnOverlapCountsTheCollidersScaledRadius) {
    std::vector<Collider*> hits;
    // Far is 100 away and is reached only with its scaled radius: 85 + 20 = 105, where 85 + 10 =
    // 95 would fall short. Near, also 100 away, has just that 95 and stays out.
    Physics::OverlapCircle({200, 0}, 85, PhysicsLayer::Enemy, hits);
    EXPECT_EQ(hits, std::vector{field.At("Far").Get<Collider>()});
}

TEST_F(Collisions, ATriggerReportsEachEntryOnce) {
    Object& shot = Make(R"({"Collider": {"isTrigger": true, "radius": 5}, "RigidBody": {}})");
    std::string touched;
    shot.Add<Toucher>().onContact = [&](Collider& other) {
        touched += other.Owner().name;
        // Turning back at Far brings the shot to Near a second time, which counts as a new entry.
        if (other.Owner().name == "Far") shot.Require<RigidBody>().velocity *= -1;
        // "NearFar" has 7 letters and "NearFarNear" 11, so the shot is destroyed at the third
        // contact, from inside its own callback.
        if (touched.size() > 8) shot.DestroyNow();
    };
    shot.Require<RigidBody>().velocity = {200, 0};
    Wait(5);
    EXPECT_EQ(touched, "NearFarNear");
}

TEST_F(Collisions, EquallyDistantHitsComeInTheOrderTheCollidersWereEnabled) {
    // Both circles begin at 700 - 10 = 690, where the wall stands, so from 600 all three are
    // exactly 90 away.
    Object& first = Make(R"({"position": [700, 0], "Collider": {"layer": "Enemy", "radius": 10}})");
    Object& wall = Make(R"({"position": [690, 0], "Collider": {"layer": "Wall", "from": [0, -50], "to": [0, 50]}})");
    Object& third = Make(R"({"position": [700, 0], "Collider": {"layer": "Enemy", "radius": 10}})");
    const auto firstOf = [](LayerMask layers, const Collider* passedBy) {
        const auto hit = Physics::RaycastFirst({600, 0}, {1, 0}, 100, layers, passedBy);
        return hit ? &hit->collider->Owner() : nullptr;
    };
    const LayerMask both{PhysicsLayer::Enemy, PhysicsLayer::Wall};
    EXPECT_EQ(firstOf(both, nullptr), &first);
    EXPECT_EQ(firstOf(both, first.Get<Collider>()), &wall);
    EXPECT_EQ(firstOf(PhysicsLayer::Enemy, first.Get<Collider>()), &third);

    // Enabling again puts the collider at the end of the order, which is now wall, third, first.
    first.SetActive(false);
    first.SetActive(true);
    EXPECT_EQ(firstOf(both, nullptr), &wall);
    EXPECT_EQ(firstOf(PhysicsLayer::Enemy, nullptr), &third);
    EXPECT_EQ(firstOf(PhysicsLayer::Enemy, third.Get<Collider>()), &first);
}

// Rays and overlaps use a grid of the colliders that is kept while nothing moves; whatever moves, comes or goes between
// two queries, each meets what a test of every collider in the order they were enabled meets.
TEST_F(Collisions, RaysAndOverlapsMeetWhatAScanMeetsWhileCollidersMoveComeAndGo) {
    // Takes the fixture's own colliders out of the way, since the scan does not know them.
    field.SetActive(false);
    Object& group = Make("{}");
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-800, 800), size(0, 40), turn(0, 6.2832f);
    std::vector<Collider*> enabled;
    for (int i = 0; i < 80; ++i) {
        // Every third monster hangs under the group, so that moving or scaling the group moves
        // colliders whose own objects were not touched.
        Object& monster = Make(R"({"Collider": {"layer": "Enemy"}})", i % 3 == 0 ? &group : nullptr);
        monster.SetPosition({place(random), place(random)});
        auto& collider = monster.Require<Collider>();
        collider.radius = size(random);
        // Every seventh is on another layer and must not turn up, though it stays in the list.
        if (i % 7 == 0) collider.layer = PhysicsLayer::Default;
        enabled.push_back(&collider);
    }

    const auto scanned = [&](Vec2 origin, Vec2 direction, float length) {
        std::vector<std::pair<float, Collider*>> met;
        direction = Normalized(direction);
        for (Collider* collider : enabled) {
            if (collider->layer != PhysicsLayer::Enemy) continue;
            const auto distance =
                Circle{collider->WorldCenter(), collider->WorldRadius()}.RayDistance(origin, direction);
            if (distance && *distance <= length) met.emplace_back(*distance, collider);
        }
        // The sort has to be stable: colliders at equal distances keep the order in which they
        // were enabled.
        std::ranges::stable_sort(met, {}, &std::pair<float, Collider*>::first);
        return met;
    };
    // The first hit is the first of the list that is not passed by.
    const auto checkFirst = [&](Vec2 origin, Vec2 direction, float length) {
        const auto all = scanned(origin, direction, length);
        // Asks once with nothing passed by and once passing by the nearest hit, so that the second
        // nearest is checked too. The distances below are compared exactly, without a tolerance.
        for (const Collider* passedBy : {static_cast<Collider*>(nullptr), all.empty() ? nullptr : all[0].second}) {
            const auto hit = Physics::RaycastFirst(origin, direction, length, PhysicsLayer::Enemy, passedBy);
            const auto expected = std::ranges::find_if(all, [&](const auto& met) { return met.second != passedBy; });
            if (expected == all.end()) {
                EXPECT_FALSE(hit);
            } else {
                EXPECT_TRUE(hit && hit->collider == expected->second && hit->distance == expected->first);
            }
        }
    };
    const auto checkOverlap = [&](Vec2 center, float radius) {
        std::vector<Collider*> expected, hits;
        for (Collider* collider : enabled) {
            const Circle circle{collider->WorldCenter(), collider->WorldRadius()};
            if (collider->layer == PhysicsLayer::Enemy && circle.Touches(center, radius)) expected.push_back(collider);
        }
        Physics::OverlapCircle(center, radius, PhysicsLayer::Enemy, hits);
        EXPECT_EQ(hits, expected);
    };
    const std::function<void()> changes[] = {
        [&] {
            enabled[random() % enabled.size()]->Owner().SetPosition({place(random), place(random)});
        },
        [&] {
            group.SetPosition({place(random) / 4, place(random) / 4});
        },
        [&] { group.SetScale(size(random) / 20); },
        [&] {
            // Moves the collider to the end of the list, just as enabling it again must do in the
            // engine.
            Collider* collider = enabled[random() % enabled.size()];
            collider->SetEnabled(false);
            std::erase(enabled, collider);
            collider->SetEnabled(true);
            enabled.push_back(collider);
        },
        [&] {
            Collider* collider = enabled[random() % enabled.size()];
            collider->Owner().SetActive(false);
            std::erase(enabled, collider);
        },
        [&] {
            enabled.push_back(
                &Make(R"({"position": [10, 20], "Collider": {"layer": "Enemy", "radius": 30}})").Require<Collider>());
        },
        [&] { RunFrames(1); },
    };
    for (int round = 0; round < 200; ++round) {
        changes[random() % std::size(changes)]();
        // Several queries follow one change, so the later ones run with nothing moved in between.
        for (int i = 0; i < 5; ++i) {
            const float angle = turn(random);
            const Vec2 origin{place(random), place(random)}, direction{std::cos(angle), std::sin(angle)};
            checkFirst(origin, direction, 3000);
        }
        // A query from a collider's own centre covers a start inside a circle, then a ray of
        // length 0 and an overlap of radius 0.
        const Vec2 inside = enabled[round % enabled.size()]->WorldCenter();
        checkFirst(inside, {1, 1}, 3000);
        checkFirst(inside, {0, -1}, 0);
        checkOverlap({place(random), place(random)}, size(random) * 5);
        checkOverlap(inside, 0);
        // The checks in the lambdas only record a failure; this stops at the first bad round and
        // names it.
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }
}

// Contacts are found in the same kept grid; whatever moves, comes or goes between two steps, each trigger in turn
// reports the colliders that it begins to touch in the order they were enabled, as a test of every collider finds them.
TEST_F(Collisions, ContactsBeginAsAScanFindsThemWhileCollidersMoveComeAndGo) {
    field.SetActive(false);
    std::mt19937 random(4);
    std::uniform_real_distribution<float> place(-600, 600), size(0, 40);
    std::vector<Collider*> enabled;
    const auto add = [&] {
        Object& monster = Make(R"({"Collider": {"layer": "Enemy"}})");
        monster.SetPosition({place(random), place(random)});
        monster.Require<Collider>().radius = size(random);
        enabled.push_back(&monster.Require<Collider>());
    };
    for (int i = 0; i < 60; ++i) add();

    std::vector<std::pair<int, Collider*>> reported;
    std::vector<Circle> areas;
    for (int i = 0; i < 12; ++i) {
        Object& area = Make(R"({"Collider": {"isTrigger": true, "radius": 90}})");
        area.SetPosition({place(random), place(random)});
        // The index is captured by value, as each trigger must report under its own number, while
        // all share one list. The areas stay put, so their circles are worked out once.
        area.Add<Toucher>().onContact = [&reported, i](Collider& other) { reported.emplace_back(i, &other); };
        areas.push_back({area.Require<Collider>().WorldCenter(), area.Require<Collider>().WorldRadius()});
    }
    std::vector<std::set<Collider*>> touching(areas.size());
    // A collider that was switched off loses its contacts. If it comes back in the same place, it
    // has to be reported as a new entry.
    const auto forget = [&](Collider* collider) {
        for (std::set<Collider*>& touched : touching) touched.erase(collider);
    };
    // Lists the contacts that the next step should report, by trigger and then by enabling order,
    // and records the present ones in touching. It may run only once per step: a second call would
    // find nothing new.
    const auto begun = [&] {
        std::vector<std::pair<int, Collider*>> begun;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            std::set<Collider*> now;
            for (Collider* collider : enabled) {
                const Circle circle{collider->WorldCenter(), collider->WorldRadius()};
                if (!circle.Touches(areas[i].center, areas[i].radius)) continue;
                now.insert(collider);
                if (!touching[i].contains(collider)) begun.emplace_back(static_cast<int>(i), collider);
            }
            // Replacing the whole set also drops the colliders that have left, so a later return
            // counts again.
            touching[i] = now;
        }
        return begun;
    };

    const std::function<void()> changes[] = {
        [&] {
            for (int i = 0; i < 3; ++i) {
                enabled[random() % enabled.size()]->Owner().SetPosition({place(random), place(random)});
            }
        },
        [&] {
            Collider* collider = enabled[random() % enabled.size()];
            collider->SetEnabled(false);
            collider->SetEnabled(true);
            std::erase(enabled, collider);
            enabled.push_back(collider);
            forget(collider);
        },
        [&] {
            Collider* collider = enabled[random() % enabled.size()];
            collider->Owner().SetActive(false);
            std::erase(enabled, collider);
            forget(collider);
        },
        add,
        [] {},
    };
    for (int round = 0; round < 300; ++round) {
        changes[random() % std::size(changes)]();
        reported.clear();
        // Has to come after the change and before the step, so that both see the same positions.
        // In the first round touching is empty and every overlap counts as begun.
        const auto expected = begun();
        Physics::Step();
        ASSERT_EQ(reported, expected) << "round " << round;
    }
}

}  // namespace
