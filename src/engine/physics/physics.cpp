#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/physics/circle_grid.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(Collider);
REGISTER_COMPONENT(RigidBody);

namespace {

struct World {
    std::vector<Collider*> solids;
    std::vector<Collider*> triggers;
    std::vector<RigidBody*> bodies;
    std::uint64_t lastPresence = 0;

    // Kept between steps for their capacity.
    std::vector<Circle> circles;
    CircleGrid grid;
    std::vector<std::uint32_t> near;
    std::vector<std::uint64_t> contacts;
};

SceneState<World> world;

float LargestScaleOf(const Affine& toWorld) {
    return std::sqrt(std::max(LengthSquared(toWorld.xAxis), LengthSquared(toWorld.yAxis)));
}

inline Circle CircleOf(Collider& collider) {
    const Affine& toWorld = collider.Owner().ToWorld();
    return {toWorld.Point(collider.offset), collider.radius * LargestScaleOf(toWorld), &collider};
}

std::optional<float> DistanceToCircle(Vec2 origin, Vec2 direction, const Circle& circle) {
    if (circle.Touches(origin, 0)) return 0;
    const float along = Dot(circle.center - origin, direction);
    const float aside = Cross(circle.center - origin, direction);
    const float halfChordSquared = circle.radius * circle.radius - aside * aside;
    if (halfChordSquared < 0 || along < 0) return std::nullopt;
    return std::max(along - std::sqrt(halfChordSquared), 0.0f);
}

std::optional<float> DistanceToWall(Vec2 origin, Vec2 direction, const Collider& wall) {
    const Vec2 start = wall.Owner().ToWorld().Point(wall.from) - origin;
    const Vec2 span = wall.Owner().ToWorld().Vector(wall.to - wall.from);
    const float turn = Cross(direction, span);
    if (turn == 0) return std::nullopt;
    const float distance = Cross(start, span) / turn;
    const float share = Cross(start, direction) / turn;
    return distance >= 0 && share >= 0 && share <= 1 ? std::optional(distance) : std::nullopt;
}

void ReportContact(Collider& trigger, Collider& other) {
    const auto& components = trigger.Owner().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsActive() || !component.Overrides(Hook::OnTriggerEnter)) continue;
        Log::Guarded([&] { component.OnTriggerEnter(other); });
    }
}

}  // namespace

Vec2 Collider::WorldCenter() const {
    return Owner().ToWorld().Point(offset);
}

float Collider::WorldRadius() const {
    return radius * LargestScaleOf(Owner().ToWorld());
}

void Collider::OnEnable() {
    presence_ = ++world->lastPresence;
    contacts_.clear();
    (isTrigger ? world->triggers : world->solids).push_back(this);
}

void Collider::OnDisable() {
    presence_ = 0;
    if (std::erase(world->triggers, this) == 0) std::erase(world->solids, this);
}

void RigidBody::OnEnable() {
    world->bodies.push_back(this);
}

void RigidBody::OnDisable() {
    std::erase(world->bodies, this);
}

void Physics::OverlapCircle(Vec2 center, float radius, LayerMask layers, std::vector<Collider*>& hits) {
    hits.clear();
    for (Collider* collider : world->solids) {
        if (!layers.Has(collider->layer) || collider->IsWall()) continue;
        if (CircleOf(*collider).Touches(center, radius)) hits.push_back(collider);
    }
}

void Physics::Raycast(Vec2 origin, Vec2 direction, float length, LayerMask layers, std::vector<RayHit>& hits) {
    hits.clear();
    direction = Normalized(direction);
    if (direction == Vec2{0, 0}) return;
    for (Collider* collider : world->solids) {
        if (!layers.Has(collider->layer)) continue;
        const auto distance = collider->IsWall() ? DistanceToWall(origin, direction, *collider)
                                                 : DistanceToCircle(origin, direction, CircleOf(*collider));
        if (!distance || !(*distance <= length)) continue;
        const auto place = std::ranges::upper_bound(hits, *distance, {}, &RayHit::distance);
        hits.insert(place, {collider, origin + direction * *distance, *distance});
    }
}

void Physics::Step() {
    MoveBodies();
    if (!world->triggers.empty()) ReportNewContacts();
}

void Physics::MoveBodies() {
    for (const RigidBody* body : world->bodies) {
        if (body->velocity == Vec2{0, 0}) continue;
        body->Owner().StepTo(body->Owner().Position() + body->velocity * Time::kFixedStep);
    }
}

// All contacts are found before the first is reported, since a report can add and remove colliders.
void Physics::ReportNewContacts() {
    struct Contact {
        Collider *trigger, *other;
        std::uint64_t triggerPresence, otherPresence;
    };
    world->circles.clear();
    for (Collider* solid : world->solids) {
        if (!solid->IsWall()) world->circles.push_back(CircleOf(*solid));
    }

    world->grid.Build(world->circles);

    std::vector<Contact> begun;
    for (Collider* trigger : world->triggers) {
        const Circle area = CircleOf(*trigger);
        world->contacts.clear();
        world->grid.Near(area.center, area.radius, world->near);
        for (const std::uint32_t index : world->near) {
            const Circle& circle = world->circles[index];
            if (!circle.Touches(area.center, area.radius)) continue;
            const std::uint64_t presence = world->contacts.emplace_back(circle.collider->presence_);
            if (std::ranges::binary_search(trigger->contacts_, presence)) continue;
            begun.push_back({trigger, circle.collider, trigger->presence_, presence});
        }
        trigger->contacts_.swap(world->contacts);
    }

    for (const auto& [trigger, other, triggerPresence, otherPresence] : begun) {
        if (trigger->presence_ == triggerPresence && other->presence_ == otherPresence) ReportContact(*trigger, *other);
    }
}
