/*
 * Samples how much a frame holds and reports the medians as JSON. Count takes monsters and
 * floaters from their managers, walks the object tree for particles, and copies the rest from the
 * draw list's census. Each median is taken by itself, so the reported numbers need not come from
 * one and the same frame.
 */
#include "bench/census.h"

#include <fmt/format.h>

#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "run/monsters/enemies_manager.h"
#include "run/projectiles/projectile_selfer.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/services/floating_numbers_manager.h"

namespace {

// Those alive now in the active systems under `object`, burnt out or not.
int ParticlesUnder(const Object& object) {
    // An inactive object hides its whole subtree, so its children are not visited.
    if (!object.IsActive()) return 0;
    int particles = 0;
    for (const auto& component : object.Components()) {
        const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
        if (system && system->IsActive()) particles += system->ParticleCount();
    }
    for (const Object* child : object.Children()) particles += ParticlesUnder(*child);
    return particles;
}

int FlyingProjectiles() {
    int flying = 0;
    for (const auto& [id, projectile] : ProjectilesManager::instance->AllProjectiles) {
        // Adds 1 or 0; an entry with a null projectile counts as 0.
        flying += projectile && projectile->Owner().IsActive();
    }
    return flying;
}

}  // namespace

void Census::Count(Object& root, const DrawList::Census& drawn) {
    monsters_.Add(EnemiesManager::instance->NumberOfAliveEnemies());
    projectiles_.Add(FlyingProjectiles());
    floaters_.Add(FloatingNumbersManager::instance->HowManyActive_DamageNumbers);
    particles_.Add(ParticlesUnder(root));
    particleSystems_.Add(drawn.particleSystems);
    visits_.Add(drawn.visits);
}

std::string Census::Json() const {
    // Doubled braces are format's escape for a literal brace, while a plain pair takes a value.
    return fmt::format(R"({{"monsters": {}, "projectiles": {}, "floaters": {}, "particles": {}, )"
                       R"("particle_systems": {}, "visits": {}}})",
                       monsters_.Median(), projectiles_.Median(), floaters_.Median(), particles_.Median(),
                       particleSystems_.Median(), visits_.Median());
}
