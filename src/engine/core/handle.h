#pragma once

#include <cstddef>
#include <cstdint>

// The base of whatever a Handle can point at.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    // Makes every handle read null ahead of the destructor, those made later included.
    void Expire();

private:
    template <class>
    friend class Handle;

    // A counter that outlives this object and moves on when it expires.
    std::uint64_t* life_;
    std::uint64_t birth_;
};

[[noreturn]] void FailOnNullHandle();

// A pointer that reads null once its target is destroyed: the only kind to keep across frames.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (!target) return;
        const Tracked& tracked = *target;
        life_ = tracked.life_;
        birth_ = tracked.birth_;
    }
    Handle(T& target) : Handle(&target) {}

    T* Get() const { return life_ && *life_ == birth_ ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) FailOnNullHandle();
        return *target;
    }

private:
    T* target_ = nullptr;
    const std::uint64_t* life_ = nullptr;
    std::uint64_t birth_ = 0;
};
