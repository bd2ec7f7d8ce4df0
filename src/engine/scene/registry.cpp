/*
 * Keeps component types findable by name and by C++ type, and turns textual references into
 * objects. Types register themselves through static initializers. A reference is followed step by
 * step from a scope object, and one failed step makes the whole result null, which ReadReference
 * reports as a data error.
 */
#include "engine/scene/registry.h"

#include <typeindex>

#include "engine/scene/nearest.h"

namespace {

struct Registry {
    std::unordered_map<std::string_view, ComponentType> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
    // Built on first use, because registrations run during static initialization, whose order
    // across source files is not fixed.
    static Registry registry;
    return registry;
}

Object* FollowStep(Object& from, std::string_view step) {
    if (step == ".") return &from;
    if (step == "..") return from.Parent();
    if (!step.starts_with('#')) return from.Find(step);
    const auto matches = FindNearest(from, [step](const Object& object) { return object.name == step.substr(1); });
    // A tie between equally near objects counts as no match.
    return matches.size() == 1 ? matches[0] : nullptr;
}

}  // namespace

bool RegisterComponentType(ComponentType type) {
    const ComponentType& registered = TheRegistry().byName.emplace(type.name, std::move(type)).first->second;
    // Points into byName, whose elements stay put when the map rehashes.
    TheRegistry().byType[*registered.type] = &registered;
    return true;
}

const ComponentType* FindComponentType(std::string_view name) {
    const auto entry = TheRegistry().byName.find(name);
    return entry == TheRegistry().byName.end() ? nullptr : &entry->second;
}

const ComponentType* FindComponentType(const Component& component) {
    const auto entry = TheRegistry().byType.find(typeid(component));
    return entry == TheRegistry().byType.end() ? nullptr : entry->second;
}

Object* ResolveReference(Object& scope, std::string_view reference) {
    Object* object = &scope;
    for (const std::string_view step : Split(reference, '/')) object = object ? FollowStep(*object, step) : nullptr;
    return object;
}

Object* ReadReference(DataValue data) {
    if (NamesNothing(data.node)) return nullptr;
    Object* object = data.scope ? ResolveReference(*data.scope, data.node.text) : nullptr;
    if (!object) data.node.Fail("\"" + data.node.text + "\" names no object, or two that are equally near");
    return object;
}
