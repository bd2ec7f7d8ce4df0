#include "engine/render/particle_system.h"

#include <array>
#include <deque>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/ramp.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(ParticleSystem);

// What a particle draws from its own generator, and what follows from that alone: the same in every frame.
struct ParticleSystem::Particle {
    std::uint64_t place;  // in the order of the walk: by source, then by number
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

    Affine At(double time, const Affine& current) const {
        const auto after = std::ranges::upper_bound(poses_, time, {}, &Pose::time);
        if (after == poses_.end()) return current;
        if (after == poses_.begin()) return after->toWorld;
        const Pose& before = after[-1];
        Affine pose = after->toWorld;
        const auto share = static_cast<float>((time - before.time) / (after->time - before.time));
        pose.origin = Lerp(before.toWorld.origin, pose.origin, share);
        return pose;
    }

private:
    struct Pose {
        double time;
        Affine toWorld;
    };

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

// A particle's place in the order in which they are visited: the bursts come first, `burst` last among them, then the
// stream.
std::uint64_t PlaceOf(std::uint64_t source, std::uint64_t number, std::size_t bursts) {
    return ((source == 0 ? bursts + 2 : source) << 48) + number;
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
    particles_.clear();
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

// Visits the living ones. Time only goes forward, so what ends the walk early, but for a delay, ends it for good.
bool ParticleSystem::ForEachParticle(auto visit) const {
    if (startedAt_ > Time::now) return startedAt_ != kNever;
    const double now = Time::now - startedAt_;
    const double oldest = now - LongestLife();  // those born before it have died
    const double earliest = std::max(0.0, oldest);
    const double latest = std::min(now, std::max(EmissionEnd(), 0.0));
    // Most systems that are drawn have burnt out, or wait for their emission to end after their last burst.
    if (earliest > latest || stoppedAt_ < startedAt_ || lastBirth_ < oldest) {
        particles_.clear();
        return false;
    }

    std::size_t kept = 0;  // the particles of this walk so far
    std::size_t next = 0;  // the first of the last walk's that this one has not reached
    const auto emit = [&](std::size_t source, std::int64_t number, double bornAt) {
        const Particle& particle = Find(source, number, kept, next);
        const auto age = static_cast<float>(now - bornAt);
        if (age < particle.life) visit(particle, age);
    };
    const double period = std::max(duration, kShortestLoop);
    for (std::size_t i = 0; i <= bursts.size(); ++i) {
        const Burst shot = i < bursts.size() ? bursts[i] : Burst{0, burst};
        // A burst that is not repeated is over once its particles have died.
        auto round = static_cast<std::int64_t>(loop ? std::max(0.0, std::ceil((earliest - shot.time) / period))
                                                    : shot.time < oldest);
        for (; shot.time + round * period <= latest && (loop || round == 0); ++round) {
            for (int n = 0; n < shot.count; ++n) emit(i + 1, round * shot.count + n, shot.time + round * period);
        }
    }
    if (rate > 0) {
        for (auto n = static_cast<std::int64_t>(std::ceil(earliest * rate)); n < latest * rate; ++n) {
            emit(0, n, static_cast<double>(n) / rate);
        }
    }
    particles_.resize(kept);
    return true;
}

// The particle of the walk after the `kept` first ones, taken from the last walk where it was met there: both walks
// go in the same order, and only the first `kept` and those from `next` on are still in use.
inline const ParticleSystem::Particle& ParticleSystem::Find(std::size_t source, std::int64_t number, std::size_t& kept,
                                                            std::size_t& next) const {
    const std::uint64_t place = PlaceOf(source, number, bursts.size());
    while (next < particles_.size() && particles_[next].place < place) ++next;
    if (next == particles_.size() || particles_[next].place != place) return Remember(Born(source, number), kept, next);
    if (kept != next) particles_[kept] = particles_[next];
    ++next;
    return particles_[kept++];
}

// A particle met for the first time, in the walk after the `kept` first ones.
const ParticleSystem::Particle& ParticleSystem::Remember(const Particle& born, std::size_t& kept,
                                                         std::size_t& next) const {
    if (kept < next) {
        particles_[kept] = born;
    } else {
        particles_.insert(particles_.begin() + static_cast<std::ptrdiff_t>(kept), born);
        ++next;
    }
    return particles_[kept++];
}

ParticleSystem::Particle ParticleSystem::Born(std::size_t source, std::int64_t number) const {
    RandomGenerator random = GeneratorOf(seed_, source, number);
    Particle particle{};
    particle.place = PlaceOf(source, number, bursts.size());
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
    std::optional<Brush> brush;  // most systems have burnt out, and are spared the look at their object
    int drawn = 0;
    const bool isAlive = ForEachParticle([&](const Particle& particle, float age) {
        if (!brush) StartBrush(brush, list);
        if (brush->tint == Pixel{}) return;
        ++drawn;
        if (!poses_) return DrawParticle(*brush, particle, age, brush->emitter);
        DrawParticle(*brush, particle, age, EmitterAt(poses_->At(Time::now - age, brush->emitter.toWorld)));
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
