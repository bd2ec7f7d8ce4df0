#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

// An event with listeners, called in the order they subscribed. A subscription ends with its owner. A listener may
// subscribe, unsubscribe or destroy anything, the signal included; those it adds wait for the next call.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(Signal&&) = default;
    Signal& operator=(Signal&&) = default;

    void Subscribe(const Tracked* owner, std::function<void(Args...)> listener) {
        Replace([&](Listeners& list) {
            list.push_back(std::make_shared<Listener>(Listener{owner, std::move(listener)}));
        });
    }

    template <class Owner, class... Params>
    void Subscribe(Owner* owner, void (Owner::*method)(Params...)) {
        Subscribe(owner, [owner, method](Args... args) { (owner->*method)(args...); });
    }

    // Ends all of the owner's subscriptions.
    void Unsubscribe(const Tracked* owner) {
        Replace([owner](Listeners& list) {
            for (const auto& listener : list) {
                if (listener->owner == owner) listener->owner = nullptr;
            }
        });
    }

    void operator()(Args... args) const {
        const auto listeners = listeners_;
        if (!listeners) return;
        for (const auto& listener : *listeners) {
            if (listener->owner) listener->call(args...);
        }
    }

private:
    struct Listener {
        Handle<const Tracked> owner;
        std::function<void(Args...)> call;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    // The list is copied on every change, so that a call under way keeps walking the one it began with.
    void Replace(auto change) {
        Listeners list = listeners_ ? *listeners_ : Listeners{};
        change(list);
        std::erase_if(list, [](const auto& listener) { return !listener->owner; });
        listeners_ = std::make_shared<const Listeners>(std::move(list));
    }

    std::shared_ptr<const Listeners> listeners_;
};
