#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/named_enum.h"

class Component;
struct DataValue;

// A call of one of a component's Handlers with fixed arguments: what a control does when it is used.
// Written in data as "Type.Handler" or "Type.Handler(argument, ...)"; the target is the nearest component of that type.
class Action {
public:
    Action() = default;

    // For controls that code wires: Action(this, "ClickedOnLevel", slot).
    template <class... Args>
    Action(Component* target, std::string handler, const Args&... args) {
        Bind(*target, std::move(handler), {ArgumentText(args)...});
    }

    explicit operator bool() const { return !handler_.empty(); }
    const std::string& Handler() const { return handler_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // Does nothing when empty or when the target is gone.
    void operator()() const { Call(arguments_); }

    // For a control with a value, which follows the fixed arguments if the handler takes it.
    template <class Value>
    void operator()(const Value& value) const {
        CallWithValue(ArgumentText(value));
    }

private:
    friend void ReadData(DataValue data, Action& action);

    static std::string ArgumentText(const std::string& text) { return text; }
    static std::string ArgumentText(const char* text) { return text; }
    static std::string ArgumentText(bool value) { return value ? "true" : "false"; }
    static std::string ArgumentText(int value) { return std::to_string(value); }
    static std::string ArgumentText(float value);
    template <NamedEnum E>
    static std::string ArgumentText(E value) {
        return std::string(EnumName(value));
    }

    void Bind(Component& target, std::string handler, std::vector<std::string> arguments);
    void Call(std::vector<std::string> arguments) const;
    void CallWithValue(std::string value) const;

    Handle<Component> target_;
    std::string handler_;
    std::vector<std::string> arguments_;
};

void ReadData(DataValue data, Action& action);
