#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

// A node of the scene: a name, a place relative to its parent, a rectangle, and the components that give it behaviour.
class Object final : public Tracked {
public:
    // An empty, active object; without a parent it sits at the top of the scene.
    static Object& Create(std::string name, Object* parent = nullptr);
    ~Object() override;

    // An object outside the scene, which can be put together in peace: nothing in it wakes until it is adopted.
    static std::unique_ptr<Object> CreateDetached(std::string name);
    Object& Adopt(std::unique_ptr<Object> child);

    // Takes the object and its descendants away at the end of the frame.
    void Destroy();
    // Takes them out of the scene at once: handles read null, while plain references last until the frame ends.
    void DestroyNow();

    std::string name;
    // Unique in the scene, and the same in every replay of a game.
    int Id() const { return id_; }
    std::string Path() const;

    // --- Activity
    void SetActive(bool isActive);
    bool IsActiveSelf() const { return isActiveSelf_; }
    bool IsActive() const { return isActive_; }  // along with all its ancestors

    // --- Hierarchy
    Object* Parent() const { return parent_; }
    // Walk a copy if the walk may add or remove children.
    const std::vector<Object*>& Children() const { return children_; }
    Object* Find(std::string_view path) const;    // "Child/Grandchild"; null when missing
    Object& At(std::string_view path) const;      // the same, failing when missing
    bool IsInside(const Object& ancestor) const;  // or is that object
    void SetParent(Object* parent, bool keepWorldPosition = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped; later siblings are drawn in front

    // This object and its descendants, inactive ones too, parents first.
    void Walk(const std::function<void(Object&)>& visit);

    // --- Showing. The active children that have something to draw, or lead to something that does, in sibling order:
    // all of the hierarchy that the painter walks. Objects back in a pool and effects that have burnt out wait outside
    // it, and so do objects that only hold behaviour or sound.
    const std::vector<Object*>& ShownChildren() const {
        if (shownGaps_ > 0 || shownInOrder_ < shown_.size()) TidyShown();
        return shown_;
    }
    // Held while the painter walks: what drawing changes about being shown waits until the walk has ended, so that no
    // list changes while it is walked.
    class ShownHold {
    public:
        ShownHold();
        ~ShownHold();
        ShownHold(const ShownHold&) = delete;
        ShownHold& operator=(const ShownHold&) = delete;
    };

    // --- Place. Angles are degrees; plain Position is in the world.
    Vec2 Position() const { return ToWorld().origin; }
    void SetPosition(Vec2 position);
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale({scale, scale}); }
    Vec2 WorldScale() const;
    float Angle() const { return angle_; }
    void SetAngle(float degrees);
    float WorldAngle() const;
    void SetWorldAngle(float degrees);

    const Affine& ToWorld() const {
        if (isPlaceStale_) RefreshPlace();
        return toWorld_;
    }
    Vec2 ToLocal(Vec2 worldPoint) const { return ToWorld().Inverse().Point(worldPoint); }

    // Counts the changes of place, own or inherited, of the objects that something watches, so that it may keep their
    // world places until the next change. Only a place that was read since its last change is counted as changing, so
    // the watcher reads ToWorld when it takes the places.
    static std::uint64_t WatchedPlaceChanges() { return watchedPlaceChanges_; }
    void WatchPlace() { ++placeWatchers_; }
    void UnwatchPlace() { --placeWatchers_; }

    // Counts the objects made, destroyed, given another parent or place among their siblings, and switched on or off,
    // so that what is kept of a group of objects can be known to hold while the count stands.
    static std::uint64_t HierarchyChanges() { return hierarchyChanges_; }

    // A move made in a fixed step. It is drawn as a glide, where SetPosition jumps.
    void StepTo(Vec2 position);
    // ToWorld, held back by the share of the last step's glides that is still to be shown.
    Affine DrawTransform() const;
    // Whether it moved in the last fixed step, and so is drawn short of its place.
    bool Glides() const { return glideStep_ == Time::fixedStepCount; }
    // Those of an object and its ancestors that glide, nearest first, as the walk that draws meets them on its way
    // down.
    struct Gliders {
        const Object* object;
        const Gliders* further;
    };
    // While the walk draws an object, its DrawTransform takes the glides from the walk, rather than asking each of its
    // ancestors, which lie all over the heap.
    class DrawnHere {
    public:
        DrawnHere(const Object& object, const Gliders* gliders);
        ~DrawnHere();
        DrawnHere(const DrawnHere&) = delete;
        DrawnHere& operator=(const DrawnHere&) = delete;

    private:
        const Object* object_;
        const Gliders* gliders_;
    };

    // --- Rectangle. Anchors are fractions of the parent's rectangle; the size is the span between them plus the size
    // delta; the pivot, a fraction of the own rectangle, lies at the object's position.
    // In line, as ToWorld is: layouts and the pointer ask it of many objects in every frame.
    Vec2 Size() const {
        if (isPlaceStale_) RefreshPlace();
        return size_;
    }
    void SetSize(Vec2 size);
    void SetSizeDelta(Vec2 delta);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    const Rect& Anchors() const { return anchors_; }
    void SetAnchors(const Rect& anchors);
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    Rect LocalRect() const { return {-pivot_ * Size(), (1.0f - pivot_) * Size()}; }
    Rect WorldRect() const { return ToWorld().Bounds(LocalRect()); }

    // --- Components
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The first of those that play a part in drawing (PaintRole). It leads to the others in the same order, so that the
    // painter meets no other components and no other memory.
    Component* FirstPainted() const { return firstPainted_; }
    Component& Attach(std::unique_ptr<Component> component, std::uint32_t hooks);

    template <class T>
    T& Add() {
        return static_cast<T&>(Attach(std::make_unique<T>(), Component::HooksOf<T>()));
    }

    // Null when missing. T may be any base of the component.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    T& Require() const {
        T* component = Get<T>();
        if (!component) FailOnMissingComponent(typeid(T));
        return *component;
    }

    template <class T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }

    // On this object or the nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        T* component = Get<T>();
        return component || !parent_ ? component : parent_->GetInParents<T>();
    }

    // On this object and its descendants, inactive ones too.
    template <class T>
    std::vector<T*> GetAllInChildren() {
        std::vector<T*> found;
        Walk([&found](Object& object) {
            if (T* component = object.Get<T>()) found.push_back(component);
        });
        return found;
    }

private:
    friend class Component;
    friend class Scene;

    Object(std::string name, int id);

    bool OughtToBeActive() const { return isActiveSelf_ && !isDestroyed_ && parent_ && parent_->isActive_; }
    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void Retire();
    void ExpireWithDescendants();
    void Detach();

    // Puts the object in its parent's shown children or takes it out, as it ought to be, and so on upwards.
    void RefreshShown();
    bool OughtToBeShown() const;
    bool HasOwnShow() const;
    // A child that leaves the shown ones leaves a gap, and one that joins them is put at the end, so that pooling
    // searches nothing; the painter tidies the list that it is about to walk.
    void InsertShown(Object& child);
    void EraseShown(Object& child);
    void TidyShown() const;
    void CloseShownGaps() const;
    // Gives the children keys that compare as their places: after a move to anywhere but the end.
    void RenumberChildren();

    Vec2 AnchorPoint() const;
    void MarkPlaceStale();
    void RefreshPlace() const;
    [[noreturn]] void FailOnMissingComponent(const std::type_info& type) const;

    int id_;
    // What the painter reads of every object lies together.
    Object* parent_ = nullptr;
    std::vector<Object*> children_;       // owned
    mutable std::vector<Object*> shown_;  // those of them that the painter walks, and gaps
    mutable std::uint32_t shownGaps_ = 0;
    mutable std::uint32_t shownInOrder_ = 0;  // the first so many, gaps aside, are in sibling order
    Component* firstPainted_ = nullptr;
    bool isActiveSelf_ = true;
    bool isActive_ = false;
    bool isDestroyed_ = false;
    int shownSlot_ = -1;            // among the parent's shown children, or -1
    bool isShownPending_ = false;   // waiting for the painter's walk to end
    std::uint64_t siblingKey_ = 0;  // greater than those of the siblings before it
    std::vector<std::unique_ptr<Component>> components_;

    Vec2 anchoredPosition_{0, 0};
    Vec2 scale_{1, 1};
    float angle_ = 0;
    Vec2 sizeDelta_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    Rect anchors_{{0.5f, 0.5f}, {0.5f, 0.5f}};

    Vec2 glide_{0, 0};
    std::uint64_t glideStep_ = 0;

    mutable bool isPlaceStale_ = true;
    int placeWatchers_ = 0;
    static inline std::uint64_t watchedPlaceChanges_ = 0;
    static inline std::uint64_t hierarchyChanges_ = 0;
    static inline const Object* drawn_ = nullptr;  // and its gliders, while the walk draws it
    static inline const Gliders* drawnGliders_ = nullptr;
    mutable Vec2 size_;
    mutable Affine toWorld_;
};

// A type's name as the source spells it.
std::string TypeName(const std::type_info& type);
