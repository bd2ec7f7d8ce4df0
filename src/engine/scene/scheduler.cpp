/*
 * Runs work that components put off: coroutines that go on once their wait is over, and callbacks
 * that fall due after a delay. Both kinds keep a handle to their owner and a copy of one of its
 * epoch counters, and an entry whose owner is gone or whose epoch has moved on is dropped when the
 * scheduler next comes to it. A routine runs at once up to its first wait, which stores a wake
 * time in its promise for the walk over due routines to compare with the clock. Callbacks sit in a
 * heap, are taken out as a batch and then run, so that a callback may schedule more while the
 * batch is walked.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"

// A started routine and what it waits for.
class RunningRoutine : public Tracked {
public:
    RunningRoutine(Component& owner, Routine routine)
        : owner_(owner), epoch_(owner.routineEpoch_), routine_(std::move(routine)) {}

    // Raising the owner's routineEpoch_ ends all its routines at once, without a search for them
    // in the list.
    bool IsRunning() const {
        return !isStopped_ && owner_ && owner_->routineEpoch_ == epoch_ && !routine_.frame_.done();
    }
    // The frame test allows one resume per frame: a routine resumed in frame 7 is not due again
    // before frame 8, even if its wake time has already passed.
    bool IsDue() const { return routine_.frame_.promise().wakeAt <= Time::now && lastFrame_ < Time::frameCount; }
    // Only marks the routine, so one may stop itself while it runs. Its frame is destroyed later,
    // when ResumeDueRoutines clears the list.
    void Stop() { isStopped_ = true; }

    void Resume() {
        lastFrame_ = Time::frameCount;
        Log::Guarded([this] { routine_.frame_.resume(); });
    }

private:
    Handle<Component> owner_;
    std::uint32_t epoch_;
    Routine routine_;
    std::uint64_t lastFrame_ = 0;
    bool isStopped_ = false;
};

namespace {

struct DelayedCall {
    double dueAt;
    std::uint64_t order;
    Handle<Component> owner;
    std::uint32_t epoch;
    float interval;
    std::function<void()> call;
};

// Delayed calls, earliest first, and in the order they were made among equals. The heap orders small entries that
// point into a list of the calls, so that keeping it in order moves no callbacks.
class CallQueue {
public:
    void Add(DelayedCall call) {
        // Overwrites whatever order the caller gave. A repeating call gets a new number each time
        // it is put back, and so goes behind calls already waiting for the same moment.
        call.order = ++added_;
        const Entry entry{call.dueAt, call.order, TakeSlot()};
        calls_[entry.slot] = std::move(call);
        heap_.push_back(entry);
        std::ranges::push_heap(heap_, IsLater());
    }

    // Into a list that the queue keeps for its capacity, and takes back by GiveBack. A list that is out already
    // leaves a fresh one to a walk that runs inside it.
    std::vector<DelayedCall> TakeDue() {
        std::vector<DelayedCall> due = std::exchange(spareDue_, {});
        while (!heap_.empty() && heap_.front().dueAt <= Time::now) {
            std::ranges::pop_heap(heap_, IsLater());
            const std::size_t slot = heap_.back().slot;
            heap_.pop_back();
            // Leaves an empty call in the slot, so that nothing the callback captured lives on
            // there until the slot is used again.
            due.push_back(std::exchange(calls_[slot], {}));
            freeSlots_.push_back(slot);
        }
        return due;
    }

    void GiveBack(std::vector<DelayedCall> due) {
        due.clear();
        spareDue_ = std::move(due);
    }

private:
    struct Entry {
        double dueAt;
        std::uint64_t order;
        std::size_t slot;
    };
    // The standard heap keeps its greatest element in front, so comparing by "later" puts the
    // earliest there. Of two calls due at 2.0 with orders 1 and 2, the second counts as later and
    // the first is taken first.
    struct IsLater {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.dueAt != b.dueAt ? a.dueAt > b.dueAt : a.order > b.order;
        }
    };

    std::size_t TakeSlot() {
        if (freeSlots_.empty()) {
            calls_.emplace_back();
            return calls_.size() - 1;
        }
        const std::size_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }

    std::vector<Entry> heap_;
    std::vector<DelayedCall> calls_;  // by slot; an empty one is free
    std::vector<std::size_t> freeSlots_;
    std::vector<DelayedCall> spareDue_;
    std::uint64_t added_ = 0;
};

SceneState<std::vector<std::unique_ptr<RunningRoutine>>> routines;
SceneState<CallQueue> calls;

}  // namespace

void Seconds::await_suspend(Routine::Frame frame) const {
    frame.promise().wakeAt = Time::now + seconds_;
}

bool RoutineHandle::IsRunning() const {
    return routine_ && routine_->IsRunning();
}

void RoutineHandle::Stop() const {
    if (routine_) routine_->Stop();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    // The list holds pointers, so this reference stays good when the routine starts others during
    // its first run and the list grows.
    RunningRoutine& running = *routines->emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
    running.Resume();
    return RoutineHandle(running);
}

void Scheduler::ResumeDueRoutines() {
    // The count is fixed beforehand: routines started during the walk have already run up to their
    // first wait. Going by index survives the list growing, and nothing is erased until the walk
    // is over.
    for (std::size_t i = 0, count = routines->size(); i < count; ++i) {
        RunningRoutine& routine = *(*routines)[i];
        if (routine.IsRunning() && routine.IsDue()) routine.Resume();
    }
    std::erase_if(*routines, [](const auto& routine) { return !routine->IsRunning(); });
}

int Scheduler::RoutineCount() {
    // Finished and stopped routines stay in the list until the next ResumeDueRoutines, so its size
    // would count too many.
    return static_cast<int>(std::ranges::count_if(*routines, &RunningRoutine::IsRunning));
}

void Scheduler::CallLater(Component& owner, float delay, float interval, std::function<void()> call) {
    // A negative or NaN delay becomes 0. A NaN due time would break the order of the heap.
    const double dueAt = Time::now + (delay > 0 ? delay : 0);
    calls->Add({dueAt, 0, owner, owner.invokeEpoch_, interval, std::move(call)});
}

void Scheduler::RunDueCalls() {
    std::vector<DelayedCall> dueCalls = calls->TakeDue();
    for (DelayedCall& due : dueCalls) {
        if (!due.owner || due.owner->invokeEpoch_ != due.epoch) continue;
        Log::Guarded(due.call);
        // Counts from the time it was due, not from now, so a repeating call does not drift. Due
        // at 1.0 with an interval of 0.5 and run at 2.2, it goes back at 1.5 and runs again in the
        // next pass, one lap per pass. If the callback cancelled itself, the old epoch it still
        // carries drops it then.
        due.dueAt += due.interval;
        if (due.interval > 0) calls->Add(std::move(due));
    }
    calls->GiveBack(std::move(dueCalls));
}
