#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

class RandomGenerator;
struct Pixel;

// Written in data as [min, max], or as one number.
struct FloatRange {
    float min = 0;
    float max = min;
};

void ReadData(DataValue data, FloatRange& range);

// Where particles are born: `extent` is the radii of a disc or ring, or half the sides of a box.
NAMED_ENUM(EmitterShape, Point, Disc, Ring, Box);

// Sprites that are born, fly and fade, scaled with the object. Each is a function of its number and its age alone, so
// nothing is simulated and a system costs nothing until it is drawn. What its timing makes of the fields is worked out
// at a start, and what a particle takes at random when it is first drawn, to be kept for its life: so the fields of a
// system change only before a start (see Play).
class ParticleSystem : public Drawable {
public:
    struct Burst {
        float time = 0;
        int count = 1;

        void Fields(auto& field) {
            field("time", time);
            field("count", count);
        }
    };

    SpriteRef sprite;
    Blend blend = Blend::Normal;

    bool playOnEnable = true;
    float delay = 0;
    float duration = 1;  // of the emission; a loop repeats its bursts at this interval
    bool loop = false;
    bool prewarm = false;  // a loop starts as if it had long been running
    float rate = 0;        // particles a second
    int burst = 0;         // particles at the start
    std::vector<Burst> bursts;

    EmitterShape shape = EmitterShape::Point;
    Vec2 extent{0, 0};
    bool worldSpace = false;  // particles stay behind when the object moves

    FloatRange lifetime{1};
    FloatRange speed;
    FloatRange direction{0, 360};  // degrees
    bool radial = false;           // flies away from the centre instead; towards it at a negative speed
    Vec2 gravity{0, 0};            // does not turn with the object
    float drag = 0;                // speed falls by a factor of e in 1 / drag seconds

    FloatRange size;       // the width in units; 0 for the sprite's own
    Vec2 stretch{1, 1};    // factors of the sprite's width and height
    FloatRange angle;      // degrees
    FloatRange spin;       // degrees a second
    bool aligned = false;  // the sprite's x axis follows its flight

    std::vector<Color> colors;  // each particle takes one of these
    // Evenly spaced factors, from birth to death.
    std::vector<float> sizeOverLife;
    std::vector<Color> colorOverLife;
    bool lastsDuration = false;  // particles live for `duration` instead of `lifetime`: for the body of an area

    // Starts afresh, unless it is emitting already. These three also reach the systems of the object's descendants.
    void Play();
    // Ends the emission; particles live out their time.
    void Stop();
    // Ends the emission and removes the particles.
    void Clear();

    bool IsEmitting() const;
    int ParticleCount() const;

    void OnEnable() override;
    void Draw(DrawList& list) override;

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("sprite", sprite);
        field("blend", blend);
        field("playOnEnable", playOnEnable);
        field("delay", delay);
        field("duration", duration);
        field("loop", loop);
        field("prewarm", prewarm);
        field("rate", rate);
        field("burst", burst);
        field("bursts", bursts);
        field("shape", shape);
        field("extent", extent);
        field("worldSpace", worldSpace);
        field("lifetime", lifetime);
        field("speed", speed);
        field("direction", direction);
        field("radial", radial);
        field("gravity", gravity);
        field("drag", drag);
        field("size", size);
        field("stretch", stretch);
        field("angle", angle);
        field("spin", spin);
        field("aligned", aligned);
        field("colors", colors);
        field("sizeOverLife", sizeOverLife);
        field("colorOverLife", colorOverLife);
        field("lastsDuration", lastsDuration);
    }

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // What a particle draws from its own generator, and what follows from that alone: the same in every frame.
    struct Particle {
        float life;
        Vec2 birthPlace;
        bool isStill;  // has neither speed nor gravity
        Vec2 launch;   // the velocity at birth, before the emitter's turn and scale
        float scale;   // of the sprite, before its size over life
        float startAngle;
        float spin;
        Vec2 facing;  // the direction of the start angle, for a particle that does not spin
        int color;    // an index into the colours
    };

    // The particles of one source that are kept, in the order of their numbers from `first` on. Those that die leave
    // from the front, and the rest are moved only when the dead are as many as they. Most systems have a particle or a
    // few, which are kept in place, so that drawing them looks nowhere else in memory.
    class Births {
    public:
        std::int64_t First() const { return first_; }
        std::int64_t End() const { return first_ + static_cast<std::int64_t>(end_ - start_); }
        const Particle& operator[](std::int64_t number) const {
            return Store()[start_ + static_cast<std::size_t>(number - first_)];
        }

        void Add(const Particle& born) {
            if (beyond_.empty()) {
                if (end_ == kInPlace) MoveToFront(inPlace_.data());
                if (end_ < kInPlace) {
                    inPlace_[end_++] = born;
                    return;
                }
                beyond_.assign(inPlace_.begin(), inPlace_.end());
            } else if (2 * start_ >= end_) {
                MoveToFront(beyond_.data());
                beyond_.resize(end_);
            }
            beyond_.push_back(born);
            ++end_;
        }

        // Keeps those from `number` on, which must not lie beyond the end.
        void DropBefore(std::int64_t number) {
            start_ += static_cast<std::size_t>(number - first_);
            first_ = number;
        }

        void StartAt(std::int64_t number) {
            beyond_.clear();
            first_ = number;
            start_ = end_ = 0;
        }

    private:
        static constexpr std::size_t kInPlace = 4;

        const Particle* Store() const { return beyond_.empty() ? inPlace_.data() : beyond_.data(); }

        void MoveToFront(Particle* store) {
            std::copy(store + start_, store + end_, store);
            end_ -= start_;
            start_ = 0;
        }

        std::int64_t first_ = 0;  // the number of the particle at `start_`
        std::size_t start_ = 0;   // in the store, of the first that is kept
        std::size_t end_ = 0;
        std::vector<Particle> beyond_;  // in place of `inPlace_` when it is not empty, and then as long as `end_`
        std::array<Particle, kInPlace> inPlace_{};  // after what tells where the particles are, which is read first
    };
    struct Emitter;
    struct Motion;
    struct Brush;
    struct Flight {
        Vec2 position;
        Vec2 velocity;
    };
    class Poses;

    void Restart();
    float LongestLife() const;
    double EmissionEnd() const;
    double LastBirth() const;
    // False once no particle can be born or live again before a restart.
    bool ForEachParticle(auto visit) const;
    // The times, since the system started, between which the particles alive now were born.
    struct BirthsWindow;
    void ForEachBurstParticle(const BirthsWindow& window, auto visit) const;
    void ForEachStreamParticle(const BirthsWindow& window, auto visit) const;
    // The births of a source, holding the particles numbered from `first` to `end`: a source's particles are born in
    // the order of their numbers, and those alive are always a row of them.
    const Births& BirthsOf(std::size_t source, std::int64_t first, std::int64_t end) const;
    void AddBirths(Births& births, std::size_t source, std::int64_t end) const;
    void ForEachBirths(auto change) const;
    Particle Born(std::size_t source, std::int64_t number) const;
    Vec2 BirthPlace(RandomGenerator& random) const;
    Emitter EmitterAt(const Affine& toWorld) const;
    Motion MotionAt(float age) const;
    Flight FlightOf(Brush& brush, const Particle& particle, float age, const Emitter& emitter) const;
    Pixel TintOf(Brush& brush, const Particle& particle, float progress) const;
    void StartBrush(std::optional<Brush>& brush, DrawList& list) const;
    void DrawParticle(Brush& brush, const Particle& particle, float age, const Emitter& emitter) const;

    double startedAt_ = kNever;
    double stoppedAt_ = kNever;
    std::uint64_t seed_ = 0;
    double lastBirth_ = 0;    // of this start
    Poses* poses_ = nullptr;  // of a world-space system, on the same object
    // What the particles met in the walks so far took at birth, by source: each is worked out once in its life, not
    // in every frame. Dropped at a restart. Those of the stream and of `burst`, which most systems have alone, are
    // kept in the system itself.
    mutable std::vector<Births> burstsBirths_;  // of each of `bursts`
    mutable Births burstBirths_;
    mutable Births streamBirths_;
};
