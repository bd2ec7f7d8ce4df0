#include "engine/physics/physics.h"

#include "support/scene_test.h"

namespace {

struct Toucher : Component {
    std::function<void(Collider&)> onContact;
    void OnTriggerEnter(Collider& other) override { onContact(other); }
};

struct Collisions : SceneTest {
    Object& field = Make(R"({"children": [
        {"name": "Far", "position": [300, 0], "scale": 2, "Collider": {"layer": "Enemy", "radius": 10}},
        {"name": "Wall", "position": [500, 0], "Collider": {"layer": "Wall", "from": [0, -50], "to": [0, 50]}},
        {"name": "Near", "position": [100, 0], "Collider": {"layer": "Enemy", "radius": 10}}]})");

    std::vector<float> Cast(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
        std::vector<RayHit> hits;
        Physics::Raycast(origin, direction, length, layers, hits);
        std::vector<float> distances;
        for (const RayHit& hit : hits) distances.push_back(hit.distance);
        return distances;
    }
};

TEST_F(Collisions, RaysHitNearestFirst) {
    const LayerMask both{PhysicsLayer::Enemy, PhysicsLayer::Wall};
    EXPECT_EQ(Cast({0, 0}, {7, 0}, 1000, both), (std::vector<float>{90, 280, 500}));
    EXPECT_EQ(Cast({105, 0}, {1, 0}, 200, both), (std::vector<float>{0, 175}));
    EXPECT_EQ(Cast({0, 0}, {1, 0}, 1000, PhysicsLayer::Wall), (std::vector<float>{500}));
    EXPECT_TRUE(Cast({0, 60}, {1, 0}, 1000, both).empty());
    EXPECT_TRUE(Cast({0, 0}, {-1, 0}, 1000, both).empty());
}

TEST_F(Collisions, AnOverlapCountsTheCollidersScaledRadius) {
    std::vector<Collider*> hits;
    Physics::OverlapCircle({200, 0}, 85, PhysicsLayer::Enemy, hits);
    EXPECT_EQ(hits, std::vector{field.At("Far").Get<Collider>()});
}

TEST_F(Collisions, ATriggerReportsEachEntryOnce) {
    Object& shot = Make(R"({"Collider": {"isTrigger": true, "radius": 5}, "RigidBody": {}})");
    std::string touched;
    shot.Add<Toucher>().onContact = [&](Collider& other) {
        touched += other.Owner().name;
        if (other.Owner().name == "Far") shot.Require<RigidBody>().velocity *= -1;
        if (touched.size() > 8) shot.DestroyNow();
    };
    shot.Require<RigidBody>().velocity = {200, 0};
    Wait(5);
    EXPECT_EQ(touched, "NearFarNear");
}

}  // namespace
