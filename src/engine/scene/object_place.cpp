// Where an Object is: its position, scale, angle and rectangle.
#include "engine/scene/object.h"

#include <utility>

void Object::SetPosition(Vec2 position) {
    // Under a collapsed parent, no local position can be worked out for a world one, so the object
    // stays where it is.
    const bool canBePlaced = !parent_ || !parent_->ToWorld().IsCollapsed();
    if (canBePlaced) SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

Vec2 Object::LocalPosition() const {
    return AnchorPoint() + anchoredPosition_;
}

void Object::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorPoint());
}

void Object::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    // Placing an object directly ends its glide, so it is drawn at once at the new spot.
    glide_ = {0, 0};
    MarkPlaceStale();
}

void Object::SetScale(Vec2 scale) {
    scale_ = scale;
    MarkPlaceStale();
}

Vec2 Object::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void Object::SetAngle(float degrees) {
    angle_ = degrees;
    MarkPlaceStale();
}

// Angles add up without wrapping: 350 under a parent at 20 gives 370.
float Object::WorldAngle() const {
    return parent_ ? parent_->WorldAngle() + angle_ : angle_;
}

void Object::SetWorldAngle(float degrees) {
    SetAngle(parent_ ? degrees - parent_->WorldAngle() : degrees);
}

void Object::StepTo(Vec2 position) {
    // A second call in the same fixed step still measures from where the step began: from 0 to 1
    // and then to 3 gives a glide of 3, not 2. This must be read before SetPosition clears the
    // glide.
    const Vec2 from = glideStep_ == Time::fixedStepCount ? Position() - glide_ : Position();
    SetPosition(position);
    glide_ = position - from;
    glideStep_ = Time::fixedStepCount;
}

// The glides are taken back one after another, the object's own first.
Affine Object::DrawTransform() const {
    Affine transform = ToWorld();
    const auto holdBack = [&transform](const Object& object) {
        // With a glide of 4 and a step fraction of 0.25, the object is drawn 3 short of its place,
        // 1 past where it came from.
        transform.origin -= object.glide_ * (1 - Time::stepFraction);
    };
    if (this == drawn_) {
        // The list given to DrawnHere stands in for the walk up the parents. Its entries are not
        // asked whether they glide.
        for (const Gliders* glider = drawnGliders_; glider; glider = glider->further) holdBack(*glider->object);
        return transform;
    }
    for (const Object* object = this; object; object = object->parent_) {
        if (object->Glides()) holdBack(*object);
    }
    return transform;
}

Object::DrawnHere::DrawnHere(const Object& object, const Gliders* gliders)
    : object_(std::exchange(drawn_, &object)), gliders_(std::exchange(drawnGliders_, gliders)) {}

// Puts back what the constructor replaced, so nested scopes must end in reverse order.
Object::DrawnHere::~DrawnHere() {
    drawn_ = object_;
    drawnGliders_ = gliders_;
}

void Object::SetSize(Vec2 size) {
    // Inverts the sum in RefreshPlace: for width 150 under a parent 200 wide, with anchors from
    // 0.25 to 0.75, the delta is 150 - 100 = 50.
    SetSizeDelta(parent_ ? size - anchors_.Size() * parent_->Size() : size);
}

void Object::SetSizeDelta(Vec2 delta) {
    sizeDelta_ = delta;
    MarkPlaceStale();
}

void Object::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    MarkPlaceStale();
}

void Object::SetAnchors(const Rect& anchors) {
    anchors_ = anchors;
    MarkPlaceStale();
}

Vec2 Object::AnchorPoint() const {
    if (!parent_) return {0, 0};
    // Measured from the parent's pivot: anchors both at 1, a parent pivot of 0.5 and a parent
    // width of 200 give 100.
    return (anchors_.min + anchors_.Size() * pivot_ - parent_->pivot_) * parent_->Size();
}

// A fresh object always has fresh ancestors, so the walk may stop at one that is stale already.
void Object::MarkPlaceStale() {
    if (std::exchange(isPlaceStale_, true)) return;
    if (placeWatchers_ > 0) ++watchedPlaceChanges_;
    for (Object* child : children_) child->MarkPlaceStale();
}

void Object::RefreshPlace() const {
    const Affine local = Affine::From(LocalPosition(), angle_, scale_);
    toWorld_ = parent_ ? parent_->ToWorld() * local : local;
    size_ = parent_ ? sizeDelta_ + anchors_.Size() * parent_->Size() : sizeDelta_;
    isPlaceStale_ = false;
}
