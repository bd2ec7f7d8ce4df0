#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

// What a collider belongs to; queries pick by it.
NAMED_ENUM(PhysicsLayer, Default, Enemy, Wall);

// A circle on its object, or a wall segment when it has two different ends. A trigger circle reports the colliders
// that it begins to overlap to the OnTriggerEnter of its object's components, and queries pass it by. Rays keep the
// circles between moves of their objects, so a circle's radius and offset change only while it is disabled.
class Collider final : public Component {
public:
    PhysicsLayer layer = PhysicsLayer::Default;
    bool isTrigger = false;
    float radius = 0;  // before the object's scale
    Vec2 offset;       // of the circle's centre
    Vec2 from, to;     // a wall's ends, relative to the object

    void Fields(auto& field) {
        field("layer", layer);
        field("isTrigger", isTrigger);
        field("radius", radius);
        field("offset", offset);
        field("from", from);
        field("to", to);
    }

    bool IsWall() const { return from != to; }
    Vec2 WorldCenter() const;
    float WorldRadius() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    // Changes with every enabling, so that a collider which left and came back makes a new contact.
    std::uint64_t presence_ = 0;
    std::vector<std::uint64_t> contacts_;  // ascending
};

// Moves its object by a velocity in every fixed step.
class RigidBody final : public Component {
public:
    Vec2 velocity;  // world units a second

    void OnEnable() override;
    void OnDisable() override;
};
