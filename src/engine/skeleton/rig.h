#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"

struct DataNode;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// Null when there is none.
template <class T>
const T* FindNamed(const ByName<T>& all, std::string_view name) {
    const auto found = all.find(name);
    return found == all.end() ? nullptr : &found->second;
}

// All pictures of a rig share its origin and are drawn where they rest, so a bone is only the point they turn around.
// It is listed after its parent and its target.
struct RigBone {
    std::string name;
    std::string parent;
    Vec2 pivot{0, 0};
    std::string aimsAt;    // turns by as much as that bone is moved around it
    float aimLimit = 180;  // degrees to either side

    int parentIndex = -1;
    int targetIndex = -1;

    void Fields(auto& field) {
        field("name", name);
        field("parent", parent);
        field("pivot", pivot);
        field("aimsAt", aimsAt);
        field("aimLimit", aimLimit);
    }
};

// A place for one picture on a bone. It shows the attachment of its own name unless a key names another.
struct RigSlot {
    std::string name;
    std::string bone;
    bool isTinted = false;     // by the skin
    bool isKeyedOnly = false;  // hidden in the animations that have no keys for it
    Blend blend = Blend::Normal;

    int boneIndex = -1;

    void Fields(auto& field) {
        field("name", name);
        field("bone", bone);
        field("isTinted", isTinted);
        field("isKeyedOnly", isKeyedOnly);
        field("blend", blend);
    }
};

// A key is a whole pose: what it leaves out is at rest.
struct BoneKey {
    float time = 0;
    Vec2 offset{0, 0};
    float angle = 0;
    Vec2 scale{1, 1};
    Ease ease = Ease::InOutSine;  // of the way to this key

    void Fields(auto& field) {
        field("time", time);
        field("offset", offset);
        field("angle", angle);
        field("scale", scale);
        field("ease", ease);
    }
};

// The attachment holds until the next key; the colour fades to the next key's.
struct SlotKey {
    float time = 0;
    std::string attachment;
    Color color;

    void Fields(auto& field) {
        field("time", time);
        field("attachment", attachment);
        field("color", color);
    }
};

struct EventKey {
    float time = 0;
    std::string name;

    void Fields(auto& field) {
        field("time", time);
        field("name", name);
    }
};

// Keys are in order of time; two at the same time make a jump. The first and the last hold beyond their ends.
BoneKey Sample(std::span<const BoneKey> keys, float time);

struct SlotLook {
    std::string_view attachment;
    Color color;
};
SlotLook Sample(std::span<const SlotKey> keys, float time);

struct RigAnimation {
    std::string name;
    float duration = 0;
    ByName<std::vector<BoneKey>> bones;
    ByName<std::vector<SlotKey>> slots;
    std::vector<EventKey> events;

    // The keys of each of the rig's bones and slots, by its place in the rig: null for one that has none. Linked when
    // the rig is read, so that a skeleton need not look them up by name. They point into the lists above, which a move
    // keeps where they are and a copy would not.
    std::vector<const std::vector<BoneKey>*> keysOfBones;
    std::vector<const std::vector<SlotKey>*> keysOfSlots;

    RigAnimation() = default;
    RigAnimation(RigAnimation&&) = default;
    RigAnimation& operator=(RigAnimation&&) = default;

    void Fields(auto& field) {
        field("duration", duration);
        field("bones", bones);
        field("slots", slots);
        field("events", events);
    }
};

// Every list holds variants, and one number picks from them all, wrapping around: lists of the same length stay in
// step, while lengths with no common factor give every combination.
struct RigSkin {
    ByName<std::vector<SpriteRef>> attachments;
    std::vector<Color> tint;

    void Fields(auto& field) {
        field("attachments", attachments);
        field("tint", tint);
    }
};

// The bones, pictures and animations of one kind of figure: a file of data/rigs/.
struct Rig {
    std::vector<std::string> include;  // files of data/rigs/shared/ that this one adds to
    float size = 1;                    // multiplies pivots and offsets, for pictures drawn that much larger
    std::vector<RigBone> bones;
    std::vector<RigSlot> slots;                  // from back to front
    ByName<std::vector<SpriteRef>> attachments;  // for skins that have none of that name
    ByName<RigSkin> skins;                       // the first by name is worn until another is set
    ByName<RigAnimation> animations;

    static bool Exists(const std::string& name);
    // Loaded when first asked for, and kept until the scene ends.
    static const Rig& Named(const std::string& name);
    static Rig Read(const DataNode& node);

    // -1 when there is none.
    int BoneIndex(std::string_view name) const;
    // Empty when neither the skin nor the rig has that attachment.
    SpriteRef Picture(const RigSkin* skin, std::string_view attachment, std::size_t variant) const;

    void Fields(auto& field) {
        field("include", include);
        field("size", size);
        field("bones", bones);
        field("slots", slots);
        field("attachments", attachments);
        field("skins", skins);
        field("animations", animations);
    }
};
