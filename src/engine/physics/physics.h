#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

class LayerMask {
public:
    constexpr LayerMask(PhysicsLayer layer) : bits_(1u << static_cast<int>(layer)) {}
    constexpr LayerMask(std::initializer_list<PhysicsLayer> layers) {
        for (const PhysicsLayer layer : layers) bits_ |= LayerMask(layer).bits_;
    }
    constexpr bool Has(PhysicsLayer layer) const { return bits_ & LayerMask(layer).bits_; }

private:
    unsigned bits_ = 0;
};

struct RayHit {
    Collider* collider;
    Vec2 point;
    float distance;
};

// Queries over the active colliders.
class Physics {
public:
    // The circles that touch this one, in the order they were enabled. Replaces the contents of `hits`, which the
    // caller can keep for reuse.
    static void OverlapCircle(Vec2 center, float radius, LayerMask layers, std::vector<Collider*>& hits);

    // The nearest hit that is not on `passedBy`, and among equally near ones that of the collider enabled first. A
    // ray that starts inside a circle hits it at distance 0. Nothing beyond the nearest hit is looked at.
    static std::optional<RayHit> RaycastFirst(Vec2 origin, Vec2 direction, float length, LayerMask layers,
                                              const Collider* passedBy = nullptr);

    // The fixed step's velocities and trigger contacts.
    static void Step();

private:
    static void MoveBodies();
    static void ReportNewContacts();
};
