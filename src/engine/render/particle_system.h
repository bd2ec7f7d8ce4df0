#pragma once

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

    struct Particle;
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
    const Particle& Find(std::size_t source, std::int64_t number, std::size_t& kept, std::size_t& next) const;
    const Particle& Remember(const Particle& born, std::size_t& kept, std::size_t& next) const;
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
    // Those met in the last walk of the particles, in its order: each is worked out once in its life, not in every
    // frame. Dropped at a restart.
    mutable std::vector<Particle> particles_;
};
