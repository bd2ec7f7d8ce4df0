#pragma once

#include <optional>
#include <span>
#include <tuple>
#include <typeinfo>

#include "engine/core/data.h"
#include "engine/scene/object.h"

// Makes a component type known to scene and template files under its own name. Goes in the type's .cpp.
#define REGISTER_COMPONENT(Type) [[maybe_unused]] static const bool kIsRegistered##Type = RegisterComponent<Type>(#Type)

// The object that a reference in data names, seen from `scope`: "." is the object itself, "Child/Grandchild" and
// "../Sibling" are paths, and "#Name" (or "#Name/Child") is the nearest object of that name. Null when there is none.
Object* ResolveReference(Object& scope, std::string_view reference);

// The same for a value in data: null for null or "", and a failure when it names nothing that exists.
Object* ReadReference(DataValue data);

inline void ReadData(DataValue data, Handle<Object>& handle) {
    handle = ReadReference(data);
}

template <class T>
void ReadData(DataValue data, Handle<T>& handle) {
    Object* object = ReadReference(data);
    handle = object ? object->Get<T>() : nullptr;
    if (object && !handle) data.node.Fail("\"" + object->Path() + "\" has no " + TypeName(typeid(T)));
}

// One operation that controls may call, with its arguments as texts.
struct HandlerInfo {
    using Arguments = std::span<const std::string>;

    std::string_view name;
    std::size_t argumentCount;
    // Whether these can be the first arguments.
    bool (*accepts)(Component&, Arguments);
    std::function<void(Component&, Arguments)> call;
};

struct ComponentType {
    std::string_view name;
    const std::type_info* type;
    Component& (*add)(Object&);
    void (*readFields)(Component&, FieldReader&);
    std::vector<HandlerInfo> handlers;
};

bool RegisterComponentType(ComponentType type);
const ComponentType* FindComponentType(std::string_view name);
const ComponentType* FindComponentType(const Component& component);

// A handler's parameters are bool, int, float, text, named enumerations, or Object* (a reference from its component).
template <class T>
std::optional<T> ParseArgument([[maybe_unused]] Component& target, const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        return text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ParseNumber<T>(text);
    } else if constexpr (NamedEnum<T>) {
        return ParseEnum<T>(text);
    } else if constexpr (std::is_same_v<T, Object*>) {
        Object* object = ResolveReference(target.Owner(), text);
        return object ? std::optional(object) : std::nullopt;
    } else {
        return T(text);
    }
}

// The visitor that collects a type's Handlers.
class HandlerCollector {
public:
    template <class Result, class Type, class... Params>
    void operator()(std::string_view name, Result (Type::*method)(Params...)) {
        Collect<Type, std::decay_t<Params>...>(name, method, std::index_sequence_for<Params...>());
    }

    std::vector<HandlerInfo> handlers;

private:
    template <class Type, class... Params, std::size_t... kIndex>
    void Collect(std::string_view name, auto method, std::index_sequence<kIndex...>) {
        const auto accepts = []([[maybe_unused]] Component& target, [[maybe_unused]] HandlerInfo::Arguments texts) {
            return ((kIndex >= texts.size() || ParseArgument<Params>(target, texts[kIndex]).has_value()) && ...);
        };
        const auto call = [method](Component& target, [[maybe_unused]] HandlerInfo::Arguments texts) {
            (static_cast<Type&>(target).*method)(ParseArgument<Params>(target, texts[kIndex]).value()...);
        };
        handlers.push_back({name, sizeof...(Params), accepts, call});
    }
};

template <class T>
bool RegisterComponent(std::string_view name) {
    HandlerCollector collector;
    if constexpr (requires { T::Handlers(collector); }) T::Handlers(collector);
    const auto add = [](Object& object) -> Component& { return object.Add<T>(); };
    const auto readFields = []([[maybe_unused]] Component& component, [[maybe_unused]] FieldReader& reader) {
        if constexpr (HasFields<T>) static_cast<T&>(component).Fields(reader);
    };
    return RegisterComponentType({name, &typeid(T), add, readFields, std::move(collector.handlers)});
}
