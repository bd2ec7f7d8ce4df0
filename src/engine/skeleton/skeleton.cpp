#include "engine/skeleton/skeleton.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/rig.h"

REGISTER_COMPONENT(Skeleton);

namespace {

constexpr int kVariantRange = 1 << 20;

// `transform * Affine{.origin = -pivot}`, without multiplying the axes by the identity's. A root bone's transform is
// not multiplied by its identity parent either: the products of both would be the same numbers.
Affine PivotedAt(Affine transform, Vec2 pivot) {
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
    time_ = 0;
    nextEvent_ = 0;
    isLooping_ = loop;
    isPlaying_ = true;
    ++playCount_;
}

void Skeleton::SetSkin(std::string_view name) {
    const RigSkin* skin = FindOrReport(*this, &Rig::skins, name);
    if (!skin) return;
    skin_ = skin;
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
    while (RaiseNextCue()) {
        if (!isPlaying_ || playCount_ != play || !IsActive()) return;
    }
}

bool Skeleton::RaiseNextCue() {
    const std::vector<EventKey>& events = animation_->events;
    if (nextEvent_ < events.size() && events[nextEvent_].time <= time_) {
        onEvent(events[nextEvent_++].name);
        return true;
    }
    if (!(time_ >= animation_->duration)) return false;

    // Laps that fit wholly inside one frame are skipped, so that no time scale can stall the game.
    time_ = isLooping_ ? std::fmod(time_, animation_->duration) : animation_->duration;
    nextEvent_ = 0;
    isPlaying_ = isLooping_;
    onComplete(animation_->name);
    return true;
}

const std::vector<Affine>& Skeleton::Pose() {
    pose_.resize(Bones().size());
    Refresh();
    for (std::size_t i = 0; i < pose_.size(); ++i) pose_[i] = PoseOf(i, bones_[i].position);
    return pose_;
}

const Skeleton::Lookups& Skeleton::Refresh() {
    if (lookups_.rig == rig && lookups_.animation == animation_) return lookups_;
    if (lookups_.rig != rig) lookups_.pictures.assign(rig ? rig->slots.size() : 0, {});
    lookups_.rig = rig;
    lookups_.animation = animation_;
    lookups_.boneKeys.clear();
    lookups_.slotKeys.clear();
    if (!rig) return lookups_;
    for (const RigBone& bone : rig->bones)
        lookups_.boneKeys.push_back(animation_ ? FindNamed(animation_->bones, bone.name) : nullptr);
    for (const RigSlot& slot : rig->slots)
        lookups_.slotKeys.push_back(animation_ ? FindNamed(animation_->slots, slot.name) : nullptr);
    return lookups_;
}

Affine Skeleton::PoseOf(std::size_t boneIndex, Vec2 position) const {
    const RigBone& bone = rig->bones[boneIndex];
    const std::vector<BoneKey>* keys = lookups_.boneKeys[boneIndex];
    const BoneKey key = keys ? Sample(*keys, time_) : BoneKey();
    const Affine parent = bone.parentIndex < 0 ? Affine() : pose_[bone.parentIndex];
    const float aim = bone.targetIndex < 0 ? 0 : AimOf(bone, position, parent);
    const Affine moved = Affine::From(position + key.offset, key.angle + aim, key.scale);
    return PivotedAt(bone.parentIndex < 0 ? moved : parent * moved, bone.pivot);
}

float Skeleton::AimOf(const RigBone& bone, Vec2 position, const Affine& parent) const {
    const Vec2 targetAtRest = rig->bones[bone.targetIndex].pivot;
    const Vec2 from = targetAtRest - bone.pivot;
    const Vec2 to = parent.Inverse().Point(pose_[bone.targetIndex].Point(targetAtRest)) - position;
    return std::clamp(std::atan2(Cross(from, to), Dot(from, to)) * kRadToDeg, -bone.aimLimit, bone.aimLimit);
}

void Skeleton::Draw(DrawList& list) {
    const Affine toWorld = Owner().DrawTransform();
    if (!rig || toWorld.IsCollapsed()) return;
    const std::vector<Affine>& pose = Pose();
    for (std::size_t i = 0; i < rig->slots.size(); ++i) DrawSlot(list, i, toWorld, pose);
}

// The names that a slot shows are the rig's own texts, so the same text at the same place is the same attachment.
SpriteRef Skeleton::PictureOf(std::size_t slotIndex, const RigSkin* skin, std::string_view attachment) {
    Lookups::Picture& last = lookups_.pictures[slotIndex];
    if (last.attachment != attachment.data() || last.length != attachment.size() || last.skin != skin ||
        last.variant != variant_) {
        last = {attachment.data(), attachment.size(), skin, variant_, rig->Picture(skin, attachment, variant_)};
    }
    return last.sprite;
}

// Many slots show nothing in a given animation, so the slot's place is worked out only for one that is drawn.
void Skeleton::DrawSlot(DrawList& list, std::size_t slotIndex, const Affine& toWorld, const std::vector<Affine>& pose) {
    const RigSlot& slot = rig->slots[slotIndex];
    const std::vector<SlotKey>* keys = lookups_.slotKeys[slotIndex];
    if (!keys && slot.isKeyedOnly) return;
    const SlotLook look = keys ? Sample(*keys, time_) : SlotLook();

    const RigSkin* skin = skin_ || rig->skins.empty() ? skin_ : &rig->skins.begin()->second;
    const SpriteRef picture =
        PictureOf(slotIndex, skin, look.attachment.empty() ? std::string_view(slot.name) : look.attachment);
    if (!picture || look.color.a <= 0) return;

    const bool isTinted = slot.isTinted && skin && !skin->tint.empty();
    const Color tint = isTinted ? skin->tint[variant_ % skin->tint.size()] : kWhite;
    list.AddSprite(picture, toWorld * pose[slot.boneIndex], color * look.color * tint, slot.blend);
}
