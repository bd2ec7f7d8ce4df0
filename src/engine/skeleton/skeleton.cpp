/*
 * Plays a rig's animations and draws the figure. Animate moves the clock and raises the events and
 * completions it has passed, while poses are worked out only in Draw or Pose. Draw takes a cached
 * plan of the slots and bones that matter for the current animation, skin and variant, poses those
 * bones in the rig's order and then draws the slots from back to front. A bone's pose carries
 * points from where they rest to where they are now, and builds on the poses of its parent and
 * target, which must be in place first.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/rig.h"

REGISTER_COMPONENT(Skeleton);

namespace {

// The variant is drawn from a wide range and cut down to each list's length only when used, so one
// number serves lists of different lengths.
constexpr int kVariantRange = 1 << 20;

// `transform * Affine{.origin = -pivot}`, without multiplying the axes by the identity's. A root bone's transform is
// not multiplied by its identity parent either: the products of both would be the same numbers.
Affine PivotedAt(Affine transform, Vec2 pivot) {
    // A bone at rest changes nothing: placed at its own pivot (10, 0) without a turn, the origin
    // becomes (10, 0) - (10, 0) = (0, 0), and its pictures stay where they were drawn.
    transform.origin = transform.Point(-pivot);
    return transform;
}

template <class T>
const T* FindOrReport(const Skeleton& skeleton, ByName<T> Rig::*all, std::string_view name) {
    const T* found = skeleton.rig ? FindNamed(skeleton.rig->*all, name) : nullptr;
    if (!found) Log::Error("The skeleton of " + skeleton.Owner().Path() + " has no \"" + std::string(name) + "\"");
    return found;
}

}  // namespace

void ReadData(DataValue data, const Rig*& rig) {
    const std::string& name = data.node.Expect(DataNode::Kind::Text).text;
    if (!Rig::Exists(name)) data.node.Fail("there is no rig \"" + name + "\"");
    rig = &Rig::Named(name);
}

void Skeleton::SetAnimation(std::string_view name, bool loop) {
    const RigAnimation* animation = FindOrReport(*this, &Rig::animations, name);
    if (!animation) return;
    animation_ = animation;
    // Once `rig` is set to another one, Animation() gives null, so this animation's key lists are
    // never indexed with the other rig's bones.
    animationRig_ = rig;
    time_ = 0;
    nextEvent_ = 0;
    isLooping_ = loop;
    isPlaying_ = true;
    // Counts restarts of the same animation too, which lets Animate notice a listener that starts
    // it again.
    ++playCount_;
}

void Skeleton::SetSkin(std::string_view name) {
    const RigSkin* skin = FindOrReport(*this, &Rig::skins, name);
    if (!skin) return;
    skin_ = skin;
    // Picked anew even when the same skin is set again.
    variant_ = static_cast<std::size_t>(Random::Looks().Range(0, kVariantRange));
}

std::string_view Skeleton::AnimationName() const {
    return animation_ ? std::string_view(animation_->name) : std::string_view();
}

float Skeleton::DurationOf(std::string_view name) const {
    const RigAnimation* animation = FindOrReport(*this, &Rig::animations, name);
    return animation ? animation->duration : 0;
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = rig ? rig->BoneIndex(name) : -1;
    return index < 0 ? nullptr : &Bones()[index];
}

// Filled on first use, since the rig is not known at construction. Each bone starts at its pivot,
// which is its place at rest.
std::vector<Bone>& Skeleton::Bones() {
    if (bones_.empty() && rig) {
        for (const RigBone& bone : rig->bones) bones_.push_back({bone.pivot});
    }
    return bones_;
}

void Skeleton::Animate() {
    if (!isPlaying_) return;
    time_ += Time::deltaTime * timeScale;
    const unsigned play = playCount_;
    // One frame may pass several cues. After each, the walk ends if the listener started an
    // animation or switched the object off, or if the animation has played out.
    while (RaiseNextCue()) {
        if (!isPlaying_ || playCount_ != play || !IsActive()) return;
    }
}

bool Skeleton::RaiseNextCue() {
    const std::vector<EventKey>& events = animation_->events;
    if (nextEvent_ < events.size() && events[nextEvent_].time <= time_) {
        // The index moves on before the listener runs, so that a SetAnimation from inside it,
        // which sets the index to 0, is not undone.
        onEvent(events[nextEvent_++].name);
        return true;
    }
    // Reached only when no event up to now is left, so a lap's events come before its completion.
    // Written as a negation so that a NaN clock ends the loop in Animate. With a duration of 2 and
    // a clock at 5.5, a loop completes once and goes on at 1.5, where the new lap's events up to
    // that time follow.
    if (!(time_ >= animation_->duration)) return false;

    // Laps that fit wholly inside one frame are skipped, so that no time scale can stall the game.
    time_ = isLooping_ ? std::fmod(time_, animation_->duration) : animation_->duration;
    nextEvent_ = 0;
    // All state is settled before onComplete, so whatever animation its listener starts stays as
    // it was set.
    isPlaying_ = isLooping_;
    onComplete(animation_->name);
    return true;
}

const std::vector<Affine>& Skeleton::Pose() {
    pose_.resize(Bones().size());
    const RigAnimation* animation = Animation();
    // Poses every bone, whereas Draw refreshes only those in its plan and leaves older values in
    // the others.
    for (std::size_t i = 0; i < pose_.size(); ++i) pose_[i] = PoseOf(i, animation);
    return pose_;
}

// Needs a rig, which Draw makes sure of. The plan it returns is good until the next call, which
// may clear or grow the list.
const Skeleton::Plan& Skeleton::Refresh() {
    const RigSkin* skin = skin_ || rig->skins.empty() ? skin_ : &rig->skins.begin()->second;
    const RigAnimation* animation = Animation();
    Plans& plans = plans_;
    if (plans.rig != rig || plans.skin != skin || plans.variant != variant_) {
        // Sized before MakePlan, which looks pictures up by slot. A change of skin or variant
        // needs no reset here, as each picture remembers what it was found for.
        if (plans.rig != rig) pictures_.assign(rig->slots.size(), {});
        plans.rig = rig;
        plans.skin = skin;
        plans.variant = variant_;
        plans.all.clear();
    }
    if (plans.last < plans.all.size() && plans.all[plans.last].animation == animation) return plans.all[plans.last];
    const auto known = std::ranges::find(plans.all, animation, &Plan::animation);
    // For an unknown animation this is the list's size, which is the place the new plan takes
    // below.
    plans.last = known - plans.all.begin();
    if (known == plans.all.end()) plans.all.push_back(MakePlan(animation));
    return plans.all[plans.last];
}

Skeleton::Plan Skeleton::MakePlan(const RigAnimation* animation) {
    const RigSkin* skin = plans_.skin;
    Plan plan{animation};
    std::vector<bool>& isPlacing = plans_.isPlacing;
    isPlacing.assign(rig->bones.size(), false);
    for (std::size_t i = 0; i < rig->slots.size(); ++i) {
        const RigSlot& slot = rig->slots[i];
        const std::vector<SlotKey>* keys = animation ? animation->keysOfSlots[i] : nullptr;
        // Without an animation no slot has keys, so these are hidden in the rest pose as well.
        if (!keys && slot.isKeyedOnly) continue;
        // A keyed slot may change its picture over time, so DrawSlot looks it up each time. Any
        // other slot has one picture for the whole plan, or is left out.
        const SpriteRef picture = keys ? SpriteRef() : PictureOf(i, skin, slot.name);
        if (!keys && !picture) continue;
        const bool isTinted = slot.isTinted && skin && !skin->tint.empty();
        plan.slots.push_back({i, keys, picture, isTinted ? skin->tint[variant_ % skin->tint.size()] : kWhite});
        isPlacing[slot.boneIndex] = true;
    }
    // A bone comes after its parent and its target, which its place is worked out from.
    for (std::size_t i = rig->bones.size(); i-- > 0;) {
        const RigBone& bone = rig->bones[i];
        // Walking from the last bone to the first marks whole chains in one pass: bone 4 marks its
        // parent 2, and bone 2, reached later, marks its own parent 0.
        if (!isPlacing[i]) continue;
        if (bone.parentIndex >= 0) isPlacing[bone.parentIndex] = true;
        if (bone.targetIndex >= 0) isPlacing[bone.targetIndex] = true;
    }
    for (std::size_t i = 0; i < rig->bones.size(); ++i) {
        if (isPlacing[i]) plan.bones.push_back(i);
    }
    return plan;
}

Affine Skeleton::PoseOf(std::size_t boneIndex, const RigAnimation* animation) const {
    const RigBone& bone = rig->bones[boneIndex];
    const Vec2 position = bones_[boneIndex].position;
    const std::vector<BoneKey>* keys = animation ? animation->keysOfBones[boneIndex] : nullptr;
    // Without keys the default key adds no offset or turn and keeps the scale at 1.
    const BoneKey key = keys ? Sample(*keys, time_) : BoneKey();
    const Affine parent = bone.parentIndex < 0 ? Affine() : pose_[bone.parentIndex];
    const float aim = bone.targetIndex < 0 ? 0 : AimOf(bone, position, parent);
    const Affine moved = Affine::From(position + key.offset, key.angle + aim, key.scale);
    return PivotedAt(bone.parentIndex < 0 ? moved : parent * moved, bone.pivot);
}

// The angle, in degrees, from the direction in which the target rests to the one in which it is
// now. From (10, 0) to (10, 10), cross and dot are both 100, which gives 45, or 30 under an
// aimLimit of 30.
float Skeleton::AimOf(const RigBone& bone, Vec2 position, const Affine& parent) const {
    const Vec2 targetAtRest = rig->bones[bone.targetIndex].pivot;
    const Vec2 from = targetAtRest - bone.pivot;
    // The target's present place is taken back into the parent's space, because PoseOf multiplies
    // by the parent afterwards and its turn would otherwise count twice.
    const Vec2 to = parent.Inverse().Point(pose_[bone.targetIndex].Point(targetAtRest)) - position;
    return std::clamp(std::atan2(Cross(from, to), Dot(from, to)) * kRadToDeg, -bone.aimLimit, bone.aimLimit);
}

// Only the bones that place a slot which may be shown are posed.
void Skeleton::Draw(DrawList& list) {
    const Affine toWorld = Owner().DrawTransform();
    if (!rig || toWorld.IsCollapsed()) return;
    const Plan& plan = Refresh();
    pose_.resize(Bones().size());
    for (const std::size_t bone : plan.bones) pose_[bone] = PoseOf(bone, plan.animation);
    // Most of a figure's pictures share its colour.
    RepeatedTint normal(list), additive(list, Blend::Additive);
    for (const Plan::Slot& slot : plan.slots) DrawSlot(list, slot, toWorld, normal, additive);
}

// The names that a slot shows are the rig's own texts, so the same text at the same place is the same attachment.
SpriteRef Skeleton::PictureOf(std::size_t slotIndex, const RigSkin* skin, std::string_view attachment) {
    Picture& last = pictures_[slotIndex];
    // Compares the address and length, not the letters, which saves the lookups by name. A view of
    // a temporary text must not be passed, as another text could later lie at the same address.
    if (last.attachment != attachment.data() || last.length != attachment.size() || last.skin != skin ||
        last.variant != variant_) {
        last = {attachment.data(), attachment.size(), skin, variant_, rig->Picture(skin, attachment, variant_)};
    }
    return last.sprite;
}

// As DrawList::AddSprite, with the tint of the last picture when this one has the same colour.
void Skeleton::DrawSlot(DrawList& list, const Plan::Slot& shown, const Affine& toWorld, RepeatedTint& normal,
                        RepeatedTint& additive) {
    const RigSlot& slot = rig->slots[shown.index];
    SlotLook look;
    SpriteRef picture = shown.picture;
    if (shown.keys) {
        look = Sample(*shown.keys, time_);
        picture = PictureOf(shown.index, plans_.skin,
                            look.attachment.empty() ? std::string_view(slot.name) : look.attachment);
    }
    // Leaves before the tint and the transform are worked out, as nothing would be seen.
    if (!picture || look.color.a <= 0) return;
    const Pixel tint = (slot.blend == Blend::Additive ? additive : normal)(color * look.color * shown.tint);
    if (tint == Pixel{}) return;
    // This bone's pose is fresh, because MakePlan marks the bone of every slot it lists.
    const Affine place = toWorld * pose_[slot.boneIndex];
    if (const SpriteImage* image = list.Sprites().Find(*picture.Source(), DrawList::DetailScale(place))) {
        list.AddQuad(image->region, place, image->bounds, tint);
    }
}
