#include "engine/render/particle_system.h"

#include <deque>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/ramp.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(ParticleSystem);

struct ParticleSystem::Particle {
    RandomGenerator random;  // its own, so that it is the same particle in every frame
    float age;
    float life;
};

// What the particles of one system share in a frame, worked out at the first of them.
struct ParticleSystem::Brush {
    DrawList& list;
    Affine emitter;  // the object's place now
    float spriteWidth;
    std::optional<Pixel> tint;  // when every particle has the same colour
    // The image found last. Particles of a system mostly share one size of the sprite.
    const SpriteImage* image = nullptr;
    SpriteCache::ScaleBand band{};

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
        if (!system.IsEmitting()) system.Restart();
    });
}

void ParticleSystem::Stop() {
    ForEachSystem(Owner(), [](ParticleSystem& system) { system.stoppedAt_ = std::min(system.stoppedAt_, Time::now); });
}

void ParticleSystem::Clear() {
    ForEachSystem(Owner(), [](ParticleSystem& system) { system.startedAt_ = kNever; });
}

bool ParticleSystem::IsEmitting() const {
    return startedAt_ != kNever && Time::now - startedAt_ < EmissionEnd();
}

void ParticleSystem::OnEnable() {
    startedAt_ = kNever;
    if (playOnEnable) Restart();
}

void ParticleSystem::Restart() {
    startedAt_ = Time::now + delay - (loop && prewarm ? LongestLife() : 0);
    stoppedAt_ = kNever;
    seed_ = Random::Looks().Range(0, std::numeric_limits<int>::max());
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

// Visits the living ones.
void ParticleSystem::ForEachParticle(auto visit) const {
    if (startedAt_ > Time::now) return;
    const double now = Time::now - startedAt_;
    const double oldest = now - LongestLife();  // those born before it have died
    const double earliest = std::max(0.0, oldest);
    const double latest = std::min(now, std::max(EmissionEnd(), 0.0));
    // Most systems that are drawn have burnt out, or wait for their emission to end after their last burst.
    if (earliest > latest || stoppedAt_ < startedAt_ || LastBirth() < oldest) return;

    const auto emit = [&](std::size_t source, std::int64_t number, double bornAt) {
        Particle particle{GeneratorOf(seed_, source, number), static_cast<float>(now - bornAt)};
        particle.life = lastsDuration ? duration : Pick(particle.random, lifetime);
        if (particle.age < particle.life) visit(particle);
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
    if (rate <= 0) return;
    for (auto n = static_cast<std::int64_t>(std::ceil(earliest * rate)); n < latest * rate; ++n) {
        emit(0, n, static_cast<double>(n) / rate);
    }
}

int ParticleSystem::ParticleCount() const {
    int count = 0;
    ForEachParticle([&count](Particle&) { ++count; });
    return count;
}

void ParticleSystem::Draw(DrawList& list) {
    if (!sprite) return;
    std::optional<Brush> brush;  // most systems have burnt out, and are spared the look at their object
    ForEachParticle([&](Particle& particle) {
        if (!brush) brush.emplace(BrushFor(list));
        if (brush->tint == Pixel{}) return;
        DrawParticle(*brush, particle, poses_ ? poses_->At(Time::now - particle.age, brush->emitter) : brush->emitter);
    });
}

ParticleSystem::Brush ParticleSystem::BrushFor(DrawList& list) const {
    Brush brush{list, Owner().DrawTransform(), sprite.Size().x};
    if (colors.size() <= 1 && colorOverLife.size() <= 1) {
        const Color picked = colors.empty() ? kWhite : colors.front();
        brush.tint = list.Tint(color * picked * SampleRamp(colorOverLife, 0, kWhite), blend);
    }
    return brush;
}

Vec2 ParticleSystem::BirthPlace(RandomGenerator& random) const {
    switch (shape) {
        case EmitterShape::Disc: return extent * random.InsideUnitCircle();
        case EmitterShape::Ring: return extent * UnitVector(random.Range(0.0f, 2 * kPi));
        case EmitterShape::Box: return extent * Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        default: return {0, 0};
    }
}

// The exact solution of a flight under gravity and drag.
ParticleSystem::Flight ParticleSystem::FlightOf(Particle& particle, const Affine& emitter) const {
    const Vec2 birthPlace = BirthPlace(particle.random);
    const bool fliesOutward = radial && birthPlace != Vec2{0, 0};
    const float degrees = fliesOutward ? 0 : Pick(particle.random, direction);
    const float launchSpeed = Pick(particle.random, speed);
    // Most particles stay where they are born, and are spared the trigonometry.
    if (launchSpeed == 0 && gravity == Vec2{0, 0}) return {emitter.Point(birthPlace), {0, 0}};

    const Vec2 heading = fliesOutward ? Normalized(birthPlace) : UnitVector(degrees * kDegToRad);
    const Vec2 launch = emitter.Vector(heading * launchSpeed);
    const Vec2 pull = gravity * Length(emitter.yAxis);

    const float age = particle.age;
    const float speedLeft = drag > 0 ? std::exp(-drag * age) : 1;
    const float coasted = drag > 0 ? (1 - speedLeft) / drag : age;
    const float fallen = drag > 0 ? (age - coasted) / drag : age * age / 2;
    return {emitter.Point(birthPlace) + launch * coasted + pull * fallen, launch * speedLeft + pull * coasted};
}

void ParticleSystem::DrawParticle(Brush& brush, Particle& particle, const Affine& emitter) const {
    RandomGenerator& random = particle.random;
    const float progress = particle.age / particle.life;
    const Flight flight = FlightOf(particle, emitter);

    const float width = Pick(random, size);
    const float scale = (width > 0 ? width / brush.spriteWidth : 1) * SampleRamp(sizeOverLife, progress, 1.0f);
    const float startAngle = Pick(random, angle);
    const Affine own = Affine::From({0, 0}, startAngle + Pick(random, spin) * particle.age, stretch * scale);

    Affine frame{emitter.xAxis, emitter.yAxis, flight.position};
    if (aligned && LengthSquared(flight.velocity) > 0) {
        frame.xAxis = flight.velocity * (Length(emitter.xAxis) / Length(flight.velocity));
        frame.yAxis = {-frame.xAxis.y, frame.xAxis.x};
    }
    // The colour is the last number drawn, so a system with a single one may leave it undrawn.
    Pixel tint;
    if (brush.tint) {
        tint = *brush.tint;
    } else {
        const Color picked = colors.empty() ? kWhite : colors[random.Range(0, static_cast<int>(colors.size()))];
        tint = brush.list.Tint(color * picked * SampleRamp(colorOverLife, progress, kWhite), blend);
        if (tint == Pixel{}) return;
    }
    const Affine toWorld = frame * own;
    if (const SpriteImage* image = brush.ImageOf(*sprite.Source(), DrawList::DetailScale(toWorld)))
        brush.list.AddQuad(image->region, toWorld, image->bounds, tint);
}
