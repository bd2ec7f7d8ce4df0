#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

class RepeatedTint;
struct BoneKey;
struct DataValue;
struct Rig;
struct RigAnimation;
struct RigBone;
struct RigSkin;
struct RigSlot;
struct SlotKey;

// Written in data as the rig's name.
void ReadData(DataValue data, const Rig*& rig);

// One joint of a skeleton. Its animation plays around wherever it is put.
struct Bone {
    Vec2 position;  // in the local space of the skeleton's object
};

// Plays the animations of a rig, one at a time. A frame only moves its clock; the pose is worked out when it is drawn.
class Skeleton : public Drawable {
public:
    const Rig* rig = nullptr;
    float timeScale = 1;

    // A listener may change the animation or take the object away; nothing more of the old animation is raised then.
    Signal<std::string_view> onEvent;     // with the event's name
    Signal<std::string_view> onComplete;  // with the animation's name; a loop completes on every lap

    Skeleton() { layer = DrawLayer::Creatures; }

    // Starts it from the beginning. Without `loop` its last pose is held. Unknown names are logged and change nothing.
    void SetAnimation(std::string_view name, bool loop);
    // Also picks one of the skin's variants.
    void SetSkin(std::string_view name);

    // Empty before the first animation.
    std::string_view AnimationName() const;
    // In seconds at time scale 1; 0 for an unknown animation.
    float DurationOf(std::string_view name) const;
    // Lasts as long as the skeleton; null when there is none.
    Bone* FindBone(std::string_view name);

    // For each bone of the rig, where it takes its pictures now, in the object's local space.
    const std::vector<Affine>& Pose();

    void Animate() override;
    void Draw(DrawList& list) override;

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("rig", rig);
        field("timeScale", timeScale);
    }

private:
    // Raises the next event or completion that is due; false when there is none.
    bool RaiseNextCue();

    // By slot: the picture last shown, and the attachment, skin and variant that it was found for.
    struct Picture {
        const char* attachment = nullptr;
        std::size_t length = 0;
        const RigSkin* skin = nullptr;
        std::size_t variant = 0;
        SpriteRef sprite;
    };
    // What drawing needs of an animation, worked out when it is first drawn rather than in every frame. Most slots show
    // nothing in a given animation and skin, and most bones then place nothing.
    struct Plan {
        const RigAnimation* animation = nullptr;
        struct Slot {
            std::size_t index;
            const std::vector<SlotKey>* keys;  // null for a slot that always shows `picture`
            SpriteRef picture;
            Color tint;
        };
        std::vector<Slot> slots;         // those that may show a picture, from back to front
        std::vector<std::size_t> bones;  // those that place them, with their parents and targets, in the rig's order
    };
    // The plans of the animations drawn so far, which hold for one rig, skin and variant: a monster goes back and forth
    // between a few.
    struct Plans {
        const Rig* rig = nullptr;
        const RigSkin* skin = nullptr;  // the one worn: the rig's first while none has been set
        std::size_t variant = 0;
        std::vector<Plan> all;
        std::size_t last = 0;         // the one drawn last
        std::vector<bool> isPlacing;  // by bone, while a plan is made
    };

    std::vector<Bone>& Bones();
    // Null unless an animation of the rig is set.
    const RigAnimation* Animation() const { return animationRig_ == rig ? animation_ : nullptr; }
    const Plan& Refresh();
    Plan MakePlan(const RigAnimation* animation);
    Affine PoseOf(std::size_t boneIndex, const RigAnimation* animation) const;
    float AimOf(const RigBone& bone, Vec2 position, const Affine& parent) const;
    SpriteRef PictureOf(std::size_t slotIndex, const RigSkin* skin, std::string_view attachment);
    void DrawSlot(DrawList& list, const Plan::Slot& shown, const Affine& toWorld, RepeatedTint& normal,
                  RepeatedTint& additive);

    const RigAnimation* animation_ = nullptr;
    const Rig* animationRig_ = nullptr;  // the rig that it was found in
    float time_ = 0;
    std::size_t nextEvent_ = 0;
    unsigned playCount_ = 0;
    bool isLooping_ = false;
    bool isPlaying_ = false;

    const RigSkin* skin_ = nullptr;
    std::size_t variant_ = 0;

    std::vector<Bone> bones_;
    std::vector<Affine> pose_;
    std::vector<Picture> pictures_;
    Plans plans_;
};
