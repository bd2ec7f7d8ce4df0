#include "engine/skeleton/skeleton.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/rig.h"

REGISTER_COMPONENT(Skeleton);

namespace {

constexpr int kVariantRange = 1 << 20;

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
    for (std::size_t i = 0; i < pose_.size(); ++i) pose_[i] = PoseOf(rig->bones[i], bones_[i].position);
    return pose_;
}

Affine Skeleton::PoseOf(const RigBone& bone, Vec2 position) const {
    const std::vector<BoneKey>* keys = animation_ ? FindNamed(animation_->bones, bone.name) : nullptr;
    const BoneKey key = keys ? Sample(*keys, time_) : BoneKey();
    const Affine parent = bone.parentIndex < 0 ? Affine() : pose_[bone.parentIndex];
    const float aim = bone.targetIndex < 0 ? 0 : AimOf(bone, position, parent);
    return parent * Affine::From(position + key.offset, key.angle + aim, key.scale) * Affine{.origin = -bone.pivot};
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
    for (const RigSlot& slot : rig->slots) DrawSlot(list, slot, toWorld * pose[slot.boneIndex]);
}

void Skeleton::DrawSlot(DrawList& list, const RigSlot& slot, const Affine& toWorld) const {
    const std::vector<SlotKey>* keys = animation_ ? FindNamed(animation_->slots, slot.name) : nullptr;
    if (!keys && slot.isKeyedOnly) return;
    const SlotLook look = keys ? Sample(*keys, time_) : SlotLook();

    const RigSkin* skin = skin_ || rig->skins.empty() ? skin_ : &rig->skins.begin()->second;
    const SpriteRef picture =
        rig->Picture(skin, look.attachment.empty() ? std::string_view(slot.name) : look.attachment, variant_);
    if (!picture || look.color.a <= 0) return;

    const bool isTinted = slot.isTinted && skin && !skin->tint.empty();
    const Color tint = isTinted ? skin->tint[variant_ % skin->tint.size()] : kWhite;
    list.AddSprite(picture, toWorld, color * look.color * tint, slot.blend);
}
