#include "engine/render/particle_system.h"

#include <array>
#include <deque>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/ramp.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(ParticleSystem);

// The object's place, as the particles' flight takes it.
struct ParticleSystem::Emitter {
    Affine toWorld;
    Vec2 pull;         // the gravity, scaled with the object
    float widthScale;  // the length of the x axis, which an aligned particle keeps
};

// How far a particle has come in its flight, and how much of its speed it has left: the same for particles of one age,
// as those of a burst are.
struct ParticleSystem::Motion {
    float speedLeft;
    float coasted;  // the distance at the speed of its launch
    float fallen;   // under a steady pull
};

// What the particles of one system share in a frame, worked out at the first of them.
struct ParticleSystem::Brush {
    static constexpr int kKeptTints = 8;

    DrawList& list;
    Emitter emitter;            // the object's place now
    std::optional<Pixel> tint;  // when every particle has the same colour
    // Of each colour, when they do not change over life.
    std::array<std::optional<Pixel>, kKeptTints> tints{};
    // The image found last. Particles of a system mostly share one size of the sprite.
    const SpriteImage* image = nullptr;
    SpriteCache::ScaleBand band{};
    // That of the last age met.
    float motionAge = std::numeric_limits<float>::quiet_NaN();
    Motion motion{};
    std::size_t pose = 0;  // where the search among the poses of a world-space system ended last

    const SpriteImage* ImageOf(const SpriteSource& source, float scale) {
        if (image && band.Holds(scale)) return image;
        return image = list.Sprites().Find(source, scale, band);
    }
};

// Where the object has lately been. A component apart, so that the other systems take no part in a frame.
class ParticleSystem::Poses : public Component {
public:
    void Restart(const ParticleSystem& system) {
        system_ = &system;
        poses_.clear();
    }

    void LateUpdate() override {
        const double oldest = Time::now - system_->LongestLife();
        while (poses_.size() > 1 && poses_[1].time < oldest) poses_.pop_front();
        poses_.push_back({Time::now, Owner().DrawTransform()});
    }

    // `after` is where the search ended for the time last asked for. The particles of a source come in the order of
    // their births, and one is mostly born in the frame of the last or in the next.
    Affine At(double time, const Affine& current, std::size_t& after) const {
        const bool isNear = after <= poses_.size() && (after == 0 || poses_[after - 1].time <= time) &&
                            (after + 1 >= poses_.size() || poses_[after + 1].time > time);
        if (!isNear) {
            after = static_cast<std::size_t>(std::ranges::upper_bound(poses_, time, {}, &Pose::time) - poses_.begin());
        } else if (after < poses_.size() && poses_[after].time <= time) {
            ++after;
        }
        return Between(time, current, poses_.begin() + static_cast<std::ptrdiff_t>(after));
    }

private:
    struct Pose {
        double time;
        Affine toWorld;
    };

    Affine Between(double time, const Affine& current, std::deque<Pose>::const_iterator after) const {
        if (after == poses_.end()) return current;
        if (after == poses_.begin()) return after->toWorld;
        const Pose& before = after[-1];
        Affine pose = after->toWorld;
        const auto share = static_cast<float>((time - before.time) / (after->time - before.time));
        pose.origin = Lerp(before.toWorld.origin, pose.origin, share);
        return pose;
    }

    const ParticleSystem* system_ = nullptr;
    std::deque<Pose> poses_;  // oldest first
};

namespace {

constexpr float kShortestLoop = 0.02f;

float Pick(RandomGenerator& random, FloatRange range) {
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

// `source` tells the stream of particles and the bursts apart.
RandomGenerator GeneratorOf(std::uint64_t seed, std::uint64_t source, std::uint64_t number) {
    return RandomGenerator((seed + (source << 48) + number) * 0xd1b54a32d192ed03);
}

// The direction at `degrees`, as Affine::From takes it.
Vec2 Facing(float degrees) {
    return degrees == 0 ? Vec2{1, 0} : UnitVector(degrees * kDegToRad);
}

// Affine::From at the origin, for a direction worked out already.
Affine Turned(Vec2 facing, Vec2 scale) {
    return {facing * scale.x, Vec2{-facing.y, facing.x} * scale.y, {0, 0}};
}

void ForEachSystem(Object& object, auto change) {
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        if (auto* system = dynamic_cast<ParticleSystem*>(object.Components()[i].get())) change(*system);
    }
    for (Object* child : object.Children()) ForEachSystem(*child, change);
}

}  // namespace

void ReadData(DataValue data, FloatRange& range) {
    Vec2 ends;
    ReadData(data, ends);
    range = {ends.x, ends.y};
}

void ParticleSystem::ForEachBirths(auto change) const {
    change(streamBirths_);
    change(burstBirths_);
    for (Births& births : burstsBirths_) change(births);
}

void ParticleSystem::Play() {
    ForEachSystem(Owner(), [](ParticleSystem& system) {
        system.SetDrawsNothing(false);  // its fields may have changed
        if (!system.IsEmitting()) system.Restart();
    });
}

void ParticleSystem::Stop() {
    ForEachSystem(Owner(), [](ParticleSystem& system) {
        system.stoppedAt_ = std::min(system.stoppedAt_, Time::now);
        system.SetDrawsNothing(false);
    });
}

void ParticleSystem::Clear() {
    ForEachSystem(Owner(), [](ParticleSystem& system) {
        system.startedAt_ = kNever;
        system.SetDrawsNothing(false);
    });
}

bool ParticleSystem::IsEmitting() const {
    return startedAt_ != kNever && Time::now - startedAt_ < EmissionEnd();
}

void ParticleSystem::OnEnable() {
    startedAt_ = kNever;
    SetDrawsNothing(false);
    if (playOnEnable) Restart();
}

void ParticleSystem::Restart() {
    startedAt_ = Time::now + delay - (loop && prewarm ? LongestLife() : 0);
    stoppedAt_ = kNever;
    SetDrawsNothing(false);
    seed_ = Random::Looks().Range(0, std::numeric_limits<int>::max());
    lastBirth_ = LastBirth();
    ForEachBirths([](Births& births) { births.StartAt(0); });
    if (!worldSpace) return;
    if (!poses_) poses_ = &Owner().Add<Poses>();
    poses_->Restart(*this);
}

float ParticleSystem::LongestLife() const {
    return lastsDuration ? duration : std::max(lifetime.min, lifetime.max);
}

// In seconds from the start.
double ParticleSystem::EmissionEnd() const {
    return std::min(stoppedAt_ - startedAt_, loop ? kNever : duration);
}

// In seconds from the start: no particle is born after it, though the emission may last longer.
double ParticleSystem::LastBirth() const {
    if (loop || rate > 0) return kNever;
    double last = burst > 0 ? 0 : -kNever;
    for (const Burst& shot : bursts) {
        if (shot.count > 0) last = std::max(last, static_cast<double>(shot.time));
    }
    return last;
}

// Visits the living ones, by source: the bursts in their order, `burst` last among them, then the stream. Time only
// goes forward, so what ends the walk early, but for a delay, ends it for good.
struct ParticleSystem::BirthsWindow {
    double now;       // since the system started
    double oldest;    // those born before it have died
    double earliest;  // the oldest, or the start
    double latest;    // now, or the end of the emission
};

bool ParticleSystem::ForEachParticle(auto visit) const {
    if (startedAt_ > Time::now) return startedAt_ != kNever;
    const double now = Time::now - startedAt_;
    const double oldest = now - LongestLife();
    const BirthsWindow window{now, oldest, std::max(0.0, oldest), std::min(now, std::max(EmissionEnd(), 0.0))};
    // Most systems that are drawn have burnt out, or wait for their emission to end after their last burst.
    if (window.earliest > window.latest || stoppedAt_ < startedAt_ || lastBirth_ < oldest) {
        ForEachBirths([](Births& births) { births.StartAt(0); });
        return false;
    }
    ForEachBurstParticle(window, visit);
    ForEachStreamParticle(window, visit);
    return true;
}

// The bursts of `bursts`, then the one of `burst`, as burst sources 1 and on.
inline void ParticleSystem::ForEachBurstParticle(const BirthsWindow& window, auto visit) const {
    burstsBirths_.resize(bursts.size());
    const double period = std::max(duration, kShortestLoop);
    for (std::size_t i = 0; i <= bursts.size(); ++i) {
        const Burst shot = i < bursts.size() ? bursts[i] : Burst{0, burst};
        // A burst that is not repeated is over once its particles have died.
        auto round = static_cast<std::int64_t>(loop ? std::max(0.0, std::ceil((window.earliest - shot.time) / period))
                                                    : shot.time < window.oldest);
        std::int64_t end = round;
        while (shot.time + end * period <= window.latest && (loop || end == 0)) ++end;
        if (round == end || shot.count <= 0) continue;
        const Births& births = BirthsOf(i + 1, round * shot.count, end * shot.count);
        for (; round < end; ++round) {
            // The particles of a round are born together, and are of one age.
            const auto age = static_cast<float>(window.now - (shot.time + round * period));
            for (std::int64_t n = round * shot.count; n < (round + 1) * shot.count; ++n) {
                const Particle& particle = births[n];
                if (age < particle.life) visit(particle, age);
            }
        }
    }
}

inline void ParticleSystem::ForEachStreamParticle(const BirthsWindow& window, auto visit) const {
    if (rate <= 0) return;
    // Numbers from the first born at `earliest` or after it to the last born before `latest` or at it.
    const auto first = static_cast<std::int64_t>(std::ceil(window.earliest * rate));
    const auto end = static_cast<std::int64_t>(std::ceil(window.latest * rate));
    if (first >= end) return;
    const Births& births = BirthsOf(0, first, end);
    for (std::int64_t n = first; n < end; ++n) {
        const auto age = static_cast<float>(window.now - static_cast<double>(n) / rate);
        const Particle& particle = births[n];
        if (age < particle.life) visit(particle, age);
    }
}

// Those of the numbers that were met before are kept, and the others are born once and added.
[[gnu::always_inline]] inline const ParticleSystem::Births& ParticleSystem::BirthsOf(std::size_t source,
                                                                                     std::int64_t first,
                                                                                     std::int64_t end) const {
    Births& births = source == 0 ? streamBirths_ : source > bursts.size() ? burstBirths_ : burstsBirths_[source - 1];
    if (first < births.First() || first > births.End()) {
        births.StartAt(first);
    } else {
        births.DropBefore(first);
    }
    if (births.End() < end) [[unlikely]]
        AddBirths(births, source, end);
    return births;
}

void ParticleSystem::AddBirths(Births& births, std::size_t source, std::int64_t end) const {
    while (births.End() < end) births.Add(Born(source, births.End()));
}

ParticleSystem::Particle ParticleSystem::Born(std::size_t source, std::int64_t number) const {
    RandomGenerator random = GeneratorOf(seed_, source, number);
    Particle particle{};
    particle.life = lastsDuration ? duration : Pick(random, lifetime);
    particle.birthPlace = BirthPlace(random);
    const bool fliesOutward = radial && particle.birthPlace != Vec2{0, 0};
    const float degrees = fliesOutward ? 0 : Pick(random, direction);
    const float launchSpeed = Pick(random, speed);
    // Most particles stay where they are born, and are spared the trigonometry.
    particle.isStill = launchSpeed == 0 && gravity == Vec2{0, 0};
    if (!particle.isStill) {
        const Vec2 heading = fliesOutward ? Normalized(particle.birthPlace) : UnitVector(degrees * kDegToRad);
        particle.launch = heading * launchSpeed;
    }
    const float width = Pick(random, size);
    particle.scale = width > 0 ? width / sprite.Size().x : 1;
    particle.startAngle = Pick(random, angle);
    particle.spin = Pick(random, spin);
    if (particle.spin == 0) particle.facing = Facing(particle.startAngle);
    // The colour is the last number drawn, so a system with a single one leaves it undrawn.
    particle.color = colors.size() > 1 ? random.Range(0, static_cast<int>(colors.size())) : 0;
    return particle;
}

int ParticleSystem::ParticleCount() const {
    int count = 0;
    ForEachParticle([&count](const Particle&, float) { ++count; });
    return count;
}

void ParticleSystem::Draw(DrawList& list) {
    if (!sprite) return;
    // What the particles read lies elsewhere in memory, and is fetched while the walk works out which are alive.
    __builtin_prefetch(sizeOverLife.data());
    __builtin_prefetch(colors.data());
    __builtin_prefetch(colorOverLife.data());
    __builtin_prefetch(sprite.Source());
    __builtin_prefetch(&Owner());
    std::optional<Brush> brush;  // most systems have burnt out, and are spared the look at their object
    int drawn = 0;
    const bool isAlive = ForEachParticle([&](const Particle& particle, float age) __attribute__((always_inline)) {
        if (!brush) StartBrush(brush, list);
        if (brush->tint == Pixel{}) return;
        ++drawn;
        if (!poses_) return DrawParticle(*brush, particle, age, brush->emitter);
        const Affine pose = poses_->At(Time::now - age, brush->emitter.toWorld, brush->pose);
        DrawParticle(*brush, particle, age, EmitterAt(pose));
    });
    SetDrawsNothing(!isAlive);
    list.census.particleSystems += drawn > 0;
    list.census.particles += drawn;
}

// The lengths are measured only for the systems that use them: most have no gravity and are not aligned.
inline ParticleSystem::Emitter ParticleSystem::EmitterAt(const Affine& toWorld) const {
    return {toWorld, gravity == Vec2{0, 0} ? gravity : gravity * Length(toWorld.yAxis),
            aligned ? Length(toWorld.xAxis) : 0};
}

// Made in its place, as it is too large to copy for every system.
void ParticleSystem::StartBrush(std::optional<Brush>& brush, DrawList& list) const {
    brush.emplace(list, EmitterAt(Owner().DrawTransform()));
    if (colors.size() <= 1 && colorOverLife.size() <= 1) {
        const Color picked = colors.empty() ? kWhite : colors.front();
        brush->tint = list.Tint(color * picked * SampleRamp(colorOverLife, 0, kWhite), blend);
    }
}

Vec2 ParticleSystem::BirthPlace(RandomGenerator& random) const {
    switch (shape) {
        case EmitterShape::Disc: return extent * random.InsideUnitCircle();
        case EmitterShape::Ring: return extent * UnitVector(random.Range(0.0f, 2 * kPi));
        case EmitterShape::Box: return extent * Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        default: return {0, 0};
    }
}

// Under gravity and drag.
inline ParticleSystem::Motion ParticleSystem::MotionAt(float age) const {
    const float speedLeft = drag > 0 ? std::exp(-drag * age) : 1;
    const float coasted = drag > 0 ? (1 - speedLeft) / drag : age;
    const float fallen = drag > 0 ? (age - coasted) / drag : age * age / 2;
    return {speedLeft, coasted, fallen};
}

// The exact solution of a flight under gravity and drag. Inline, as it is worked out for every particle in every frame.
inline ParticleSystem::Flight ParticleSystem::FlightOf(Brush& brush, const Particle& particle, float age,
                                                       const Emitter& emitter) const {
    const Affine& toWorld = emitter.toWorld;
    const Vec2 birthPlace = particle.birthPlace;
    if (particle.isStill) return {toWorld.Point(birthPlace), {0, 0}};

    const Vec2 launch = toWorld.Vector(particle.launch);
    const Vec2 pull = emitter.pull;
    if (age != brush.motionAge) {
        brush.motionAge = age;
        brush.motion = MotionAt(age);
    }
    const auto [speedLeft, coasted, fallen] = brush.motion;
    return {toWorld.Point(birthPlace) + launch * coasted + pull * fallen, launch * speedLeft + pull * coasted};
}

// The colour of a particle, with the object's. Unless it changes over their lives, each colour is worked out once in a
// frame, as most systems have many particles of few colours.
inline Pixel ParticleSystem::TintOf(Brush& brush, const Particle& particle, float progress) const {
    const Color picked = colors.empty() ? kWhite : colors[particle.color];
    const auto tintNow = [&] {
        return brush.list.Tint(color * picked * SampleRamp(colorOverLife, progress, kWhite), blend);
    };
    if (colorOverLife.size() > 1 || particle.color >= Brush::kKeptTints) return tintNow();
    std::optional<Pixel>& kept = brush.tints[particle.color];
    if (!kept) kept = tintNow();
    return *kept;
}

void ParticleSystem::DrawParticle(Brush& brush, const Particle& particle, float age, const Emitter& emitter) const {
    const float progress = age / particle.life;
    const Flight flight = FlightOf(brush, particle, age, emitter);

    const float scale = particle.scale * SampleRamp(sizeOverLife, progress, 1.0f);
    const Vec2 scaled = stretch * scale;
    const Affine own = particle.spin == 0 ? Turned(particle.facing, scaled)
                                          : Turned(Facing(particle.startAngle + particle.spin * age), scaled);

    Affine frame{emitter.toWorld.xAxis, emitter.toWorld.yAxis, flight.position};
    if (aligned && LengthSquared(flight.velocity) > 0) {
        frame.xAxis = flight.velocity * (emitter.widthScale / Length(flight.velocity));
        frame.yAxis = {-frame.xAxis.y, frame.xAxis.x};
    }
    Pixel tint;
    if (brush.tint) {
        tint = *brush.tint;
    } else {
        tint = TintOf(brush, particle, progress);
        if (tint == Pixel{}) return;
    }
    const Affine toWorld = frame * own;
    if (const SpriteImage* image = brush.ImageOf(*sprite.Source(), DrawList::DetailScale(toWorld)))
        brush.list.AddQuad(image->region, toWorld, image->bounds, tint);
}
