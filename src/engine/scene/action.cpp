/*
 * Binds a handler's name and its arguments, all kept as text, to a component, and calls it later.
 * ReadData parses the written form and finds the target, and Bind refuses a call that no handler
 * fits. Each call looks the handler up again by name and argument count, and a control's value is
 * added only if a handler has room for it.
 */
#include "engine/scene/action.h"

#include <fmt/format.h>

#include "engine/scene/nearest.h"
#include "engine/scene/registry.h"

namespace {

// The handler that takes these arguments and `more` after them.
const HandlerInfo* FindHandler(Component& target, std::string_view name, HandlerInfo::Arguments arguments,
                               std::size_t more = 0) {
    // Checks only the arguments given, not the `more` that are still to come; the first handler
    // that fits wins.
    const ComponentType* type = FindComponentType(target);
    if (!type) return nullptr;
    for (const HandlerInfo& handler : type->handlers) {
        const bool fits = handler.name == name && handler.argumentCount == arguments.size() + more;
        if (fits && handler.accepts(target, arguments)) return &handler;
    }
    return nullptr;
}

// One argument may be lacking, since a control's value can supply it later.
bool CanCall(Component& target, std::string_view name, HandlerInfo::Arguments arguments) {
    return FindHandler(target, name, arguments) || FindHandler(target, name, arguments, 1);
}

std::string NoSuchHandler(const Component& target, std::string_view name, HandlerInfo::Arguments arguments) {
    return fmt::format("{} has no handler {}({})", TypeName(typeid(target)), name, fmt::join(arguments, ", "));
}

Component* ComponentOfType(const Object& object, const ComponentType& type) {
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        // The type must match exactly: a component of a derived type is passed over.
        if (typeid(candidate) == *type.type) return component.get();
    }
    return nullptr;
}

Component& FindTarget(DataValue data, std::string_view typeName) {
    const ComponentType* type = FindComponentType(typeName);
    if (!type || !data.scope) data.node.Fail(fmt::format("unknown component \"{}\"", typeName));
    const auto owners =
        FindNearest(*data.scope, [type](const Object& object) { return ComponentOfType(object, *type); });
    if (owners.size() != 1) data.node.Fail(fmt::format("there is no {}, or two are equally near", typeName));
    return *ComponentOfType(*owners[0], *type);
}

}  // namespace

std::string Action::ArgumentText(float value) {
    return fmt::format("{}", value);
}

void Action::Bind(Component& target, std::string handler, std::vector<std::string> arguments) {
    // Checked before anything is assigned, so a refused call leaves the action as it was.
    if (!CanCall(target, handler, arguments)) throw std::logic_error(NoSuchHandler(target, handler, arguments));
    target_ = target;
    handler_ = std::move(handler);
    arguments_ = std::move(arguments);
}

// The arguments are a copy, because the handler may replace this action.
void Action::Call(std::vector<std::string> arguments) const {
    if (!target_) return;
    const HandlerInfo* handler = FindHandler(*target_, handler_, arguments);
    // Reached, for one, when a handler that needs the control's value is called without it.
    if (!handler) throw std::logic_error(NoSuchHandler(*target_, handler_, arguments));
    handler->call(*target_, arguments);
}

void Action::CallWithValue(std::string value) const {
    std::vector<std::string> arguments = arguments_;
    // With a fixed argument 3 and a value of 0.5, a handler of two arguments gets both. If there
    // is none, the value is dropped and a handler of one gets the 3.
    if (target_ && FindHandler(*target_, handler_, arguments, 1)) arguments.push_back(std::move(value));
    Call(std::move(arguments));
}

void ReadData(DataValue data, Action& action) {
    // Emptied first, so that data that names nothing leaves no earlier call behind.
    action = Action();
    if (NamesNothing(data.node)) return;
    // "Type.Handler(1,2)" splits into "Type.Handler" and "1,2)"; the bracket is cut off before the
    // arguments are split at the comma.
    const std::vector<std::string_view> call = Split(data.node.text, '(');
    const std::vector<std::string_view> names = call.empty() ? call : Split(call[0], '.');
    const bool hasArguments = call.size() == 2 && call[1].ends_with(')');
    if (names.size() != 2 || (call.size() > 1 && !hasArguments)) data.node.Fail("expected Type.Handler(arguments)");

    const auto texts = Split(hasArguments ? call[1].substr(0, call[1].size() - 1) : "", ',');
    std::vector<std::string> arguments(texts.begin(), texts.end());
    Component& target = FindTarget(data, names[0]);
    // Bind would refuse it too, but here the failure is reported through the data's node.
    if (!CanCall(target, names[1], arguments)) data.node.Fail(NoSuchHandler(target, names[1], arguments));
    action.Bind(target, std::string(names[1]), std::move(arguments));
}
