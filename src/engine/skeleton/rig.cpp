/*
 * Reads rigs from their files, checks them and samples their animations. A rig is merged from the
 * shared files it includes and its own data, then linked: names become indices, lengths are
 * scaled, and whatever playback could not handle makes the read fail. Sampling and posing rely on
 * those checks and do not repeat them. Loaded rigs stay in a map, whose entries keep their
 * addresses while others are added, so skeletons can hold plain pointers to them.
 */
#include "engine/skeleton/rig.h"

#include <algorithm>

#include "engine/core/data.h"
#include "engine/core/scene_state.h"

namespace {

SceneState<ByName<Rig>> loaded;

std::string FileOf(const std::string& name) {
    return "rigs/" + name + ".json";
}

// Refers to the keys themselves, so it is good only as long as the list it was found in.
template <class Key>
struct KeySpan {
    const Key& from;
    const Key& to;
    float share;
};

// The two keys around a time, and how far it is between them. With keys at 0, 1 and 3, time 2
// gives the keys at 1 and 3 and a share of 0.5. Of two keys at the same time, upper_bound passes
// both, so the later one holds from that moment and the division is never by zero. The list must
// not be empty, which CheckTimes sees to.
template <class Key>
KeySpan<Key> SpanAt(std::span<const Key> keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return {keys.front(), keys.front(), 0};
    const Key& last = *(next - 1);
    if (next == keys.end()) return {last, last, 0};
    return {last, *next, (time - last.time) / (next->time - last.time)};
}

// Resolves the names by which a rig's pieces refer to each other, and fails on what could not be played.
class RigLinker {
public:
    RigLinker(Rig& rig, const DataNode& node) : rig_(rig), node_(node) {}

    // Runs once per rig, after all its files are merged: it multiplies pivots and offsets in
    // place, so a second run would scale them again.
    void Link() {
        for (RigBone& bone : rig_.bones) LinkBone(bone);
        for (RigSlot& slot : rig_.slots) slot.boneIndex = BoneNamed(slot.bone);
        for (auto& [name, animation] : rig_.animations) LinkAnimation(name, animation);
    }

private:
    void Require(bool isSound, std::string_view name, std::string_view reason) const {
        if (!isSound) node_.Fail("\"" + std::string(name) + "\" " + std::string(reason));
    }

    int BoneNamed(std::string_view name) const {
        const int index = rig_.BoneIndex(name);
        Require(index >= 0, name, "is not a bone");
        return index;
    }

    void LinkBone(RigBone& bone) const {
        bone.pivot *= rig_.size;
        if (!bone.parent.empty()) bone.parentIndex = BoneNamed(bone.parent);
        if (!bone.aimsAt.empty()) bone.targetIndex = BoneNamed(bone.aimsAt);
        // A missing parent or target counts as -1 and passes. Bone 2 with parent 0 and target 3
        // fails, as 3 is not below 2. This also rules out cycles, and lets a pose be worked out in
        // one walk from the first bone to the last.
        const bool isInOrder = std::max(bone.parentIndex, bone.targetIndex) < BoneNamed(bone.name);
        Require(isInOrder, bone.name, "must come after its parent and its target");
    }

    void LinkAnimation(const std::string& name, RigAnimation& animation) const {
        animation.name = name;
        // With a duration of 0 a looping animation would be complete at every moment, and Skeleton
        // would never finish raising its cues.
        Require(animation.duration > 0, name, "needs a duration");
        if (!animation.events.empty()) CheckTimes(animation, animation.events);
        for (auto& [bone, keys] : animation.bones) {
            // Called only for its check; the index is not needed.
            BoneNamed(bone);
            CheckTimes(animation, keys);
            for (BoneKey& key : keys) key.offset *= rig_.size;
        }
        for (const auto& [slot, keys] : animation.slots) {
            Require(std::ranges::count(rig_.slots, slot, &RigSlot::name) > 0, slot, "is not a slot");
            CheckTimes(animation, keys);
            for (const SlotKey& key : keys) CheckAttachment(key.attachment);
        }
        animation.keysOfBones.clear();
        for (const RigBone& bone : rig_.bones) animation.keysOfBones.push_back(FindNamed(animation.bones, bone.name));
        animation.keysOfSlots.clear();
        for (const RigSlot& slot : rig_.slots) animation.keysOfSlots.push_back(FindNamed(animation.slots, slot.name));
    }

    template <class Key>
    void CheckTimes(const RigAnimation& animation, const std::vector<Key>& keys) const {
        // Keys at equal times pass as sorted. An empty list fails, so a bone or slot without keys
        // has to be left out of the animation.
        const bool isInOrder = !keys.empty() && std::ranges::is_sorted(keys, {}, &Key::time);
        Require(isInOrder && keys.back().time <= animation.duration, animation.name,
                "needs keys in order of time, within its duration");
    }

    // One skin that has the attachment is enough, as the others may show nothing there. An empty
    // name stands for the slot's own.
    void CheckAttachment(const std::string& name) const {
        const auto hasIt = [&name](const auto& skin) { return skin.second.attachments.contains(name); };
        const bool isKnown = name.empty() || rig_.attachments.contains(name) || std::ranges::any_of(rig_.skins, hasIt);
        Require(isKnown, name, "is not an attachment");
    }

    Rig& rig_;
    const DataNode& node_;
};

}  // namespace

BoneKey Sample(std::span<const BoneKey> keys, float time) {
    const auto [from, to, share] = SpanAt(keys, time);
    // The ease belongs to the key being approached. Before the first key and after the last, both
    // ends are the same key, so the result is that key's pose.
    const float t = Eased(to.ease, share);
    return {time, Lerp(from.offset, to.offset, t), Lerp(from.angle, to.angle, t), Lerp(from.scale, to.scale, t)};
}

SlotLook Sample(std::span<const SlotKey> keys, float time) {
    const auto [from, to, share] = SpanAt(keys, time);
    // The attachment is a view of the key's own text, not a copy; Skeleton::PictureOf depends on
    // its address staying the same.
    return {from.attachment, Lerp(from.color, to.color, share)};
}

bool Rig::Exists(const std::string& name) {
    return loaded->contains(name) || DataFolder::Has(FileOf(name));
}

const Rig& Rig::Named(const std::string& name) {
    if (const Rig* rig = FindNamed(*loaded, name)) return *rig;
    return (*loaded).emplace(name, Read(DataFolder::Read(FileOf(name)))).first->second;
}

Rig Rig::Read(const DataNode& node) {
    std::vector<std::string> sharedFiles;
    // Read ahead of the rest, because the shared files have to lie beneath this node's own data.
    // Only this node's list is followed, not one inside a shared file.
    if (const DataNode* list = node.Find("include")) ReadData(DataValue{*list}, sharedFiles);

    // Of two files, the later one replaces lists, and adds or replaces named entries.
    Rig rig;
    for (const std::string& file : sharedFiles) {
        const DataNode shared = DataFolder::Read("rigs/shared/" + file + ".json");
        ReadData(DataValue{shared}, rig);
    }
    ReadData(DataValue{node}, rig);
    // Linking comes last so that names may refer across files, and so that the final size scales
    // the pivots and offsets from the shared files too.
    RigLinker(rig, node).Link();
    return rig;
}

int Rig::BoneIndex(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &RigBone::name);
    return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

SpriteRef Rig::Picture(const RigSkin* skin, std::string_view attachment, std::size_t variant) const {
    // A skin's list wins even when it is empty, so a skin can hide an attachment that the rig has.
    // Variant 7 picks index 1 both from a list of 3 and from a list of 2.
    const std::vector<SpriteRef>* variants = skin ? FindNamed(skin->attachments, attachment) : nullptr;
    if (!variants) variants = FindNamed(attachments, attachment);
    return variants && !variants->empty() ? (*variants)[variant % variants->size()] : SpriteRef();
}
