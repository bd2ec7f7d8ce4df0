#include "engine/physics/physics.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/physics/circle_grid.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(Collider);
REGISTER_COMPONENT(RigidBody);

namespace {

struct Contact {
    Collider *trigger, *other;
    std::uint64_t triggerPresence, otherPresence;
};

struct World {
    std::vector<Collider*> solids;
    std::vector<Collider*> triggers;
    std::vector<RigidBody*> bodies;
    std::uint64_t lastPresence = 0;

    // The solids as they were filed, in their order: the circles in a grid and the walls, which are few and are
    // tested by every ray. They are brought up to date when a filed solid moves (its object's place is watched), and
    // they are patched as solids come and go: a circle that left is cleared, and the solids that came since are
    // tested by every ray.
    std::vector<Circle> circles;
    CircleGrid grid;
    std::vector<Collider*> walls;
    std::vector<Collider*> unfiled;
    bool isFiled = false;
    bool isPatched = false;
    std::uint64_t filedAtPlaceChange = 0;

    // Kept for their capacity.
    std::vector<std::uint32_t> near;
    std::vector<std::uint64_t> contacts;
    std::vector<Contact> begun;  // taken out while its contacts are reported
};

SceneState<World> world;

float LargestScaleOf(const Affine& toWorld) {
    return std::sqrt(std::max(LengthSquared(toWorld.xAxis), LengthSquared(toWorld.yAxis)));
}

inline Circle CircleOf(Collider& collider) {
    const Affine& toWorld = collider.Owner().ToWorld();
    return {toWorld.Point(collider.offset), collider.radius * LargestScaleOf(toWorld), &collider};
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

// Beyond this share of moved circles, offering them to every query costs more than filing them again.
constexpr std::size_t kMostUnfiledShare = 8;

bool IsFiledAsTheyStand() {
    return world->isFiled && world->filedAtPlaceChange == Object::WatchedPlaceChanges();
}

void FileSolids() {
    world->circles.clear();
    world->walls.clear();
    world->unfiled.clear();
    for (Collider* solid : world->solids) {
        if (solid->IsWall()) {
            world->walls.push_back(solid);
        } else {
            world->circles.push_back(CircleOf(*solid));
        }
    }
    world->grid.Build(world->circles);
    world->isFiled = true;
    world->isPatched = false;
    world->filedAtPlaceChange = Object::WatchedPlaceChanges();
}

// After solids moved, while none came or went: the circles keep their places in the list, and those that moved are
// offered to every query, until so many have moved that the grid is built again.
void RefileMoved() {
    if (world->isPatched) return FileSolids();
    std::size_t index = 0;
    for (Collider* solid : world->solids) {
        if (solid->IsWall()) continue;
        Circle& filed = world->circles[index];
        const Circle circle = CircleOf(*solid);
        if (circle.center != filed.center || circle.radius != filed.radius) world->grid.Unfile(index);
        filed = circle;
        ++index;
    }
    if (world->grid.UnfiledCount() > world->circles.size() / kMostUnfiledShare) return FileSolids();
    world->filedAtPlaceChange = Object::WatchedPlaceChanges();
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
    if (isTrigger) return world->triggers.push_back(this);
    world->solids.push_back(this);
    Owner().WatchPlace();
    if (!world->isFiled) return;
    world->unfiled.push_back(this);
    world->isPatched = true;
}

void Collider::OnDisable() {
    presence_ = 0;
    if (std::erase(world->triggers, this) != 0 || std::erase(world->solids, this) == 0) return;
    Owner().UnwatchPlace();
    if (!world->isFiled) return;
    world->isPatched = true;
    if (IsWall()) {
        std::erase(world->walls, this);
    } else if (const auto filed = std::ranges::find(world->circles, this, &Circle::collider);
               filed != world->circles.end()) {
        filed->collider = nullptr;
    }
    std::erase(world->unfiled, this);
}

void RigidBody::OnEnable() {
    world->bodies.push_back(this);
}

void RigidBody::OnDisable() {
    std::erase(world->bodies, this);
}

// The grid gives its circles in the order of the solids, as the scan does, while none came or went since filing.
void Physics::OverlapCircle(Vec2 center, float radius, LayerMask layers, std::vector<Collider*>& hits) {
    hits.clear();
    if (!world->isFiled || world->isPatched) {
        for (Collider* collider : world->solids) {
            if (!layers.Has(collider->layer) || collider->IsWall()) continue;
            if (CircleOf(*collider).Touches(center, radius)) hits.push_back(collider);
        }
        return;
    }
    if (!IsFiledAsTheyStand()) RefileMoved();
    world->grid.Near(center, radius, world->near);
    for (const std::uint32_t index : world->near) {
        const Circle& circle = world->circles[index];
        if (layers.Has(circle.collider->layer) && circle.Touches(center, radius)) hits.push_back(circle.collider);
    }
}

// Among equally distant hits the solid enabled first wins: solids keep the order of their presence.
std::optional<RayHit> Physics::RaycastFirst(Vec2 origin, Vec2 direction, float length, LayerMask layers,
                                            const Collider* passedBy) {
    direction = Normalized(direction);
    if (direction == Vec2{0, 0}) return std::nullopt;
    if (!world->isFiled) FileSolids();
    if (!IsFiledAsTheyStand()) RefileMoved();

    Collider* first = nullptr;
    float nearest = 0;
    const auto test = [&](Collider& collider, std::optional<float> distance) {
        if (&collider == passedBy || !distance || !(*distance <= length)) return;
        if (first && (*distance > nearest || (*distance == nearest && collider.presence_ > first->presence_))) return;
        first = &collider;
        nearest = *distance;
    };
    for (Collider* wall : world->walls) {
        if (layers.Has(wall->layer)) test(*wall, DistanceToWall(origin, direction, *wall));
    }
    for (Collider* solid : world->unfiled) {
        if (!layers.Has(solid->layer)) continue;
        test(*solid, solid->IsWall() ? DistanceToWall(origin, direction, *solid)
                                     : CircleOf(*solid).RayDistance(origin, direction));
    }
    const auto visitRow = [&](std::span<const std::uint32_t> row, float share) {
        for (const std::uint32_t index : row) {
            const Circle& circle = world->circles[index];
            if (circle.collider && layers.Has(circle.collider->layer)) {
                test(*circle.collider, circle.RayDistance(origin, direction));
            }
        }
        return !first || !(nearest < share * length);
    };
    // By reference: a copy of all that the visit refers to would be put on the heap for every ray.
    world->grid.AlongInOrder(origin, origin + direction * length, std::cref(visitRow));
    if (!first) return std::nullopt;
    return RayHit{first, origin + direction * nearest, nearest};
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
    if (!world->isFiled || world->isPatched) FileSolids();
    if (!IsFiledAsTheyStand()) RefileMoved();

    std::vector<Contact> begun = std::exchange(world->begun, {});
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
    begun.clear();
    world->begun = std::move(begun);
}
