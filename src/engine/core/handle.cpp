/*
 * Lends each Tracked object a counter from a pool that is never freed. Handles compare it with the
 * value noted at birth, so a stale handle can still read it after the object is gone.
 */
#include "engine/core/handle.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

struct LifeCounters {
    std::deque<std::uint64_t> all;
    std::vector<std::uint64_t*> free;
};

// Never destroyed: static objects may hold handles until the process ends.
LifeCounters& Counters() {
    static auto* counters = new LifeCounters;
    return *counters;
}

std::uint64_t* TakeCounter() {
    LifeCounters& counters = Counters();
    // A deque keeps its elements in place as it grows at the end, so counters already lent out
    // keep their addresses.
    if (counters.free.empty()) return &counters.all.emplace_back(0);
    std::uint64_t* counter = counters.free.back();
    counters.free.pop_back();
    return counter;
}

}  // namespace

Tracked::Tracked() : life_(TakeCounter()), birth_(*life_) {}

Tracked::~Tracked() {
    Expire();
    Counters().free.push_back(life_);
}

// Sets a fixed value instead of adding, so an early call and the destructor's own move the counter
// on just once.
void Tracked::Expire() {
    *life_ = birth_ + 1;
}

void FailOnNullHandle() {
    throw std::logic_error("A missing or destroyed object was used");
}
