/*
 * Keeps the scene's tweens in one list and moves them on with each AdvanceAll. A Tween is a handle
 * that sets up and steers a TweenState. Time flows from Advance to Seek, which finds the lap and
 * the share of it, and on to Show, which eases the share and either applies a value or plays the
 * steps of a sequence. Steps are driven by their sequence alone, so the walks over the list pass
 * them by. Ending a tween only marks it; the list is cleared up after the walk.
 */
#include "engine/tween/tween.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"

// One tween's settings and progress. A sequence has steps where the others have a `begin`.
class TweenState : public Tracked, public std::enable_shared_from_this<TweenState> {
public:
    struct Step {
        float start;
        std::shared_ptr<TweenState> tween;
        bool isBegun = false;
        bool isDone = false;
    };

    Handle<const Tracked> target;
    float duration = 0;
    std::function<Tween::Apply()> begin;
    std::vector<Step> steps;
    // Where the next joined tween starts; Append moves it to the present end.
    float lastAppendedAt = 0;

    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    const void* id = nullptr;
    std::function<void()> onComplete;

    bool isPaused = false;
    bool isInSequence = false;

    bool IsActive() const { return !isKilled_ && target; }
    bool IsEndless() const { return loops == kLoopForever; }
    // The delay counts once, not per lap, and an endless tween counts as a single lap.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    void Insert(float start, TweenState& tween) {
        tween.isInSequence = true;
        steps.push_back({start, tween.shared_from_this()});
        // The length is taken now, so a step's delay and loops must be set before it is added.
        duration = std::max(duration, start + tween.Length());
    }

    void Advance(float seconds) {
        elapsed_ += seconds;
        if (Seek(elapsed_)) Finish();
    }

    void Kill(bool complete) {
        // Must come before the mark, since Show does nothing for a killed tween. An endless tween
        // has no end to jump to and simply stops.
        if (complete && !IsEndless() && IsActive() && Seek(Length())) Finish();
        isKilled_ = true;
    }

private:
    void Finish() {
        // Marked before the callback runs, so a callback that kills this tween cannot bring about
        // a second call.
        if (!std::exchange(isKilled_, true) && onComplete) onComplete();
    }

    // Shows the state `time` seconds after the start, and says whether that is the end.
    bool Seek(double time) {
        // Nothing is shown during the delay, so the start value is read only after it.
        if (time < delay) return false;
        const bool isAtEnd = !IsEndless() && time >= Length();
        // With delay 1, duration 2 and 3 loops, time 3.5 gives 1.25 laps: lap 1, share 0.25, shown
        // as 0.75 when it runs backwards. At time 7 the count is set to exactly 3, so that the
        // last lap ends at share 1 and not at the start of a fourth.
        const double laps = isAtEnd ? std::max(loops, 1) : duration > 0 ? (time - delay) / duration : 0;
        const double lap = isAtEnd ? laps - 1 : std::floor(laps);
        // Comes before `lap_` changes, because TurnLap still has to know the direction of the old
        // lap.
        if (lap > lap_) TurnLap();
        lap_ = lap;
        const auto share = static_cast<float>(laps - lap);
        Show(IsBackwardLap() ? 1 - share : share);
        return isAtEnd;
    }

    bool IsBackwardLap() const { return loopType == LoopType::Yoyo && std::fmod(lap_, 2) != 0; }

    // Completes the old lap, so that a long frame does not skip its last steps. A restart then
    // goes back to 0, which rewinds the steps for the next lap.
    void TurnLap() {
        Show(IsBackwardLap() ? 0 : 1);
        if (loopType == LoopType::Restart) Show(0);
    }

    void Show(float share) {
        if (!IsActive()) return;
        const float eased = Eased(ease, share, overshoot);
        // Called once; later laps reuse the same start value.
        if (begin && !apply_) apply_ = begin();
        if (apply_) return apply_(eased);
        const float time = eased * duration;
        // A time earlier than the last one shown means that the sequence runs backwards.
        if (time < std::exchange(playhead_, time)) return RewindSteps(time);
        PlaySteps(time);
    }

    void PlaySteps(float time) {
        // Callbacks may add steps or kill the sequence, hence the index and the check on every
        // round.
        for (std::size_t i = 0; i < steps.size() && IsActive(); ++i) {
            Step& step = steps[i];
            if (step.isDone || time < step.start || !step.tween->IsActive()) continue;
            TweenState& tween = *step.tween;
            step.isBegun = true;
            step.isDone = time >= step.start + tween.Length();
            tween.Seek(step.isDone ? tween.Length() : time - step.start);
            // Reads `steps[i]` again because Seek may have run a callback that moved the vector.
            // The callback is called directly and not through Finish, which would kill the step
            // and keep it from playing in the next lap.
            if (steps[i].isDone && tween.onComplete) tween.onComplete();
        }
    }

    void RewindSteps(float time) {
        // Last step first, so that where several steps change one property, the earliest has the
        // final word.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            if (!step->isBegun || time > step->start + step->tween->Length()) continue;
            // Seek ignores times within the delay, so the time is held at its end to bring back
            // the start value.
            step->tween->Seek(std::max(time - step->start, step->tween->delay));
            step->isBegun = time > step->start;
            step->isDone = false;
        }
    }

    Tween::Apply apply_;
    double elapsed_ = 0;
    double lap_ = 0;
    float playhead_ = 0;
    bool isKilled_ = false;
};

namespace {

// Ended tweens are only taken out between walks, so callbacks may start and kill freely.
SceneState<std::vector<std::shared_ptr<TweenState>>> tweens;

bool RunsByItself(const TweenState& tween) {
    return tween.IsActive() && !tween.isInSequence;
}

constexpr std::size_t kLookAhead = 4;  // tweens

// Each tween lies apart on the heap, so the walk asks for the one a few places ahead while it shows this one.
void ForEachRunning(auto visit) {
    // The count is fixed first: tweens that callbacks add wait for the next walk. Indices stay
    // valid when the list grows.
    for (std::size_t i = 0, count = tweens->size(); i < count; ++i) {
        if (i + kLookAhead < count) __builtin_prefetch((*tweens)[i + kLookAhead].get());
        TweenState& tween = *(*tweens)[i];
        if (RunsByItself(tween)) visit(tween);
    }
}

}  // namespace

Tween::Tween(TweenState& state) : state_(state) {}

Tween Tween::Custom(const Tracked& target, float seconds, std::function<Apply()> begin) {
    TweenState& state = *tweens->emplace_back(std::make_shared<TweenState>());
    state.target = target;
    state.duration = seconds > 0 ? seconds : 0;
    state.begin = std::move(begin);
    return Tween(state);
}

Tween Tween::Sequence(const Tracked& target) {
    // Linear, since the default ease would distort the timing of the steps.
    return Custom(target, 0, nullptr).SetEase(Ease::Linear);
}

Tween Tween::Append(Tween tween) const {
    // After appending 2 seconds and joining 3, the next append starts at 3, when the longer one
    // ends.
    if (state_) state_->lastAppendedAt = state_->duration;
    return Join(tween);
}

Tween Tween::Join(Tween tween) const {
    if (state_ && tween.state_) state_->Insert(state_->lastAppendedAt, *tween.state_);
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // A tween without a `begin` changes nothing and only takes up time.
    return IsActive() ? Append(Custom(*state_->target, seconds, nullptr)) : *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    return IsActive() ? Append(Sequence(*state_->target).OnComplete(std::move(callback))) : *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (!state_) return *this;
    state_->ease = ease;
    state_->overshoot = overshoot;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (state_) state_->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (!state_) return *this;
    state_->loops = loops;
    state_->loopType = type;
    return *this;
}

Tween Tween::SetId(const void* id) const {
    if (state_) state_->id = id;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (IsActive()) state_->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return state_ && state_->IsActive();
}

void Tween::Pause() const {
    if (state_) state_->isPaused = true;
}

void Tween::Play() const {
    if (state_) state_->isPaused = false;
}

void Tween::Kill(bool complete) const {
    if (state_) state_->Kill(complete);
}

void Tween::KillAllOf(const Tracked& target, bool complete) {
    ForEachRunning([&](TweenState& tween) {
        // Steps inside a sequence are not visited; a sequence is matched by its own target.
        if (tween.target == &target) tween.Kill(complete);
    });
}

void Tween::KillAllWithId(const void* id, bool complete) {
    ForEachRunning([&](TweenState& tween) {
        // Tweens without an id hold null, so a null id must match nothing.
        if (id && tween.id == id) tween.Kill(complete);
    });
}

void Tween::AdvanceAll(float seconds) {
    ForEachRunning([seconds](TweenState& tween) {
        if (!tween.isPaused) Log::Guarded([&] { tween.Advance(seconds); });
    });
    // Sequenced tweens leave the list too, as their sequence owns them. A callback must not call
    // AdvanceAll, because this would shrink the list under the walk that is still going on.
    std::erase_if(*tweens, [](const auto& tween) { return !RunsByItself(*tween); });
}

int Tween::Count() {
    int count = 0;
    ForEachRunning([&count](TweenState&) { ++count; });
    return count;
}
