#include "engine/scene/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/scene/scene.h"

Object::Object(std::string name, int id) : name(std::move(name)), id_(id) {}

Object::~Object() {
    for (const Object* child : children_) delete child;
}

Object& Object::Create(std::string name, Object* parent) {
    return (parent ? *parent : Scene::Current().Root()).Adopt(CreateDetached(std::move(name)));
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name), ++Scene::Current().lastObjectId_));
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
    Object& adopted = *child.release();
    adopted.SetParent(this);
    return adopted;
}

void Object::Destroy() {
    Scene::Current().doomed_.emplace_back(this);
}

void Object::DestroyNow() {
    if (isDestroyed_) return;
    Retire();
    Detach();
    Scene::Current().retired_.emplace_back(this);
}

// Says goodbye while everything is still in place, and only then lets the handles go.
void Object::Retire() {
    ++hierarchyChanges_;
    std::vector<Handle<Component>> awake;
    Walk([&awake](Object& object) {
        if (std::exchange(object.isDestroyed_, true)) return;
        for (const auto& component : object.components_) {
            if (component->isAwake_) awake.emplace_back(*component);
        }
    });
    RefreshActivity();
    for (const Handle<Component>& component : awake) {
        if (component) component->OnDestroy();
    }
    ExpireWithDescendants();
}

void Object::ExpireWithDescendants() {
    Expire();
    for (const auto& component : components_) component->Expire();
    for (Object* child : children_) child->ExpireWithDescendants();
}

void Object::Detach() {
    // Looked for from the back, where objects made lately (which mostly go first) are.
    if (parent_) {
        std::vector<Object*>& siblings = parent_->children_;
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
        if (shownSlot_ >= 0) {
            parent_->EraseShown(*this);
            parent_->RefreshShown();
        }
    }
    parent_ = nullptr;
}

std::string Object::Path() const {
    return parent_ && parent_->parent_ ? parent_->Path() + "/" + name : name;
}

void Object::SetActive(bool isActive) {
    if (std::exchange(isActiveSelf_, isActive) == isActive) return;
    ++hierarchyChanges_;
    RefreshActivity();
    RefreshShown();
}

// The whole subtree changes state before the first callback, which may change it again.
// One list serves the nested refreshes that enabling a component can cause, so that pooling allocates nothing here:
// each refresh works on the entries it added and takes them off again, however it ends.
void Object::RefreshActivity() {
    if (OughtToBeActive() == isActive_) return;  // then nothing below it changes either
    thread_local std::vector<Component*> affected;
    const struct Restore {
        std::size_t size;
        ~Restore() { affected.resize(size); }
    } restore{affected.size()};
    SpreadActivity(affected);
    for (std::size_t i = restore.size, end = affected.size(); i < end; ++i) affected[i]->RefreshActivity();
}

// A pooled effect's objects and components lie all over the heap, so each object asks for what its children's spread
// reads before the first of them is walked.
void Object::SpreadActivity(std::vector<Component*>& affected) {
    const bool isActive = OughtToBeActive();
    if (std::exchange(isActive_, isActive) == isActive) return;
    for (const Object* child : children_) {
        __builtin_prefetch(&child->children_);
        __builtin_prefetch(&child->isActiveSelf_);
    }
    for (const auto& component : components_) __builtin_prefetch(component.get());
    for (const auto& component : components_) {
        if (!isActive) component->StopAllRoutines();
        affected.push_back(component.get());
    }
    for (Object* child : children_) child->SpreadActivity(affected);
}

Object* Object::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const auto child = std::ranges::find(children_, path.substr(0, slash), &Object::name);
    if (child == children_.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

Object& Object::At(std::string_view path) const {
    Object* object = Find(path);
    if (!object) throw std::runtime_error("The object \"" + Path() + "\" has no child \"" + std::string(path) + "\"");
    return *object;
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (!parent) parent = &Scene::Current().Root();
    if (parent == parent_ || isDestroyed_) return;
    if (parent->IsInside(*this)) throw std::logic_error("The object \"" + Path() + "\" cannot be put inside itself");
    ++hierarchyChanges_;
    const Vec2 position = Position();
    Detach();
    parent_ = parent;
    siblingKey_ = parent->children_.empty() ? 0 : parent->children_.back()->siblingKey_ + 1;
    parent->children_.push_back(this);
    MarkPlaceStale();
    if (keepWorldPosition) SetPosition(position);
    RefreshActivity();
    RefreshShown();
}

int Object::SiblingIndex() const {
    return parent_ ? static_cast<int>(std::ranges::find(parent_->children_, this) - parent_->children_.begin()) : 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Turned into place rather than taken out and put back, which would move every later sibling twice.
    std::vector<Object*>& siblings = parent_->children_;
    const auto from = std::ranges::find(siblings, this);
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    ++hierarchyChanges_;
    if (from < to) std::rotate(from, from + 1, to + 1);
    if (to < from) std::rotate(to, from, from + 1);
    // A move to the end, which every floating number makes when it is shown, takes a key past the last one; any other
    // numbers the siblings again.
    if (to + 1 == siblings.end()) {
        siblingKey_ = siblings.end()[-2]->siblingKey_ + 1;
    } else {
        parent_->RenumberChildren();
    }
    if (shownSlot_ < 0) return;
    parent_->EraseShown(*this);
    parent_->InsertShown(*this);
}

void Object::Walk(const std::function<void(Object&)>& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
}

Component& Object::Attach(std::unique_ptr<Component> component, std::uint32_t hooks) {
    Component& attached = *components_.emplace_back(std::move(component));
    attached.owner_ = this;
    attached.hooks_ = hooks;
    if (attached.PaintingRole() != PaintRole::None) {
        Component** last = &firstPainted_;
        while (*last) last = &(*last)->nextPainted_;
        *last = &attached;
    }
    attached.RefreshActivity();
    if (attached.PaintingRole() != PaintRole::None) RefreshShown();
    return attached;
}

void Object::FailOnMissingComponent(const std::type_info& type) const {
    throw std::runtime_error("The object \"" + Path() + "\" has no " + TypeName(type));
}

std::string TypeName(const std::type_info& type) {
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = readable ? readable : type.name();
    std::free(readable);
    return name;
}
