/*
 * Builds a table from keys to templates when it awakes, then hands out copies by key. A request
 * takes the copy that has rested longest, or instantiates one when none is left. Both forms of
 * GiveMeObject share TakeInactive but activate, place and reparent in different orders. Callers
 * must give a copy back under the key it was taken by, since the pool does not check it.
 */
#include "run/services/object_pooler.h"

#include <stdexcept>

#include "engine/scene/registry.h"
#include "rules/database_manager.h"
#include "rules/definitions/projectile_info.h"

REGISTER_COMPONENT(ObjectPooler);

namespace {

struct OptionalProjectileKey {
    const char* suffix;
    TemplateRef ProjectileInfo::*source;
};

// Each suffix is appended to the projectile's functionName: "Arrow" with a death template gives
// the key "Arrowdeath". Whoever asks for a copy must build the same string.
constexpr OptionalProjectileKey kOptionalProjectileKeys[] = {
    {"death", &ProjectileInfo::deathTemplate},
    {"_FireSound", &ProjectileInfo::FireSoundTemplate},
    {"_HitSound", &ProjectileInfo::HitSoundTemplate},
    {"chainEffect", &ProjectileInfo::skill_chainEffectTemplate},
    {"mainSkill", &ProjectileInfo::skill_mainTemplate},
    {"deathSkill", &ProjectileInfo::skill_deathTemplate},
    {"FireSoundSkill", &ProjectileInfo::skill_FireSoundTemplate},
    {"HitSoundSkill", &ProjectileInfo::skill_HitSoundTemplate},
};

std::string Describe(std::string_view key) {
    return "The pool key \"" + std::string(key) + "\"";
}

void MoveUnder(Object& object, Object* parent) {
    if (object.Parent() != parent) object.SetParent(parent, true);
}

}  // namespace

void ObjectPooler::AwakeMe() {
    if (!RegisterInstance()) return;
    for (const std::string& folder : pooledFolders) AddFolder(folder);
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) AddProjectileKeys(*info);
}

Object& ObjectPooler::GiveMeObject(std::string_view WhichPool, Object* Parent, Vec2 Position, bool isLocalPosition) {
    Object& copy = TakeInactive(WhichPool, Parent).object;
    copy.SetActive(true);
    // The parent is set before the position, because a local position is measured from the parent.
    MoveUnder(copy, Parent);
    isLocalPosition ? copy.SetLocalPosition(Position) : copy.SetPosition(Position);
    return copy;
}

Object& ObjectPooler::GiveMeObject(std::string_view WhichPool, Object* Parent, Vec2 GlobalPosition,
                                   bool* IsInstatiated) {
    const Copy copy = TakeInactive(WhichPool, Parent);
    *IsInstatiated = copy.isNew;
    // Placed before activation, so whatever runs on activation already finds the copy at its
    // position.
    copy.object.SetPosition(GlobalPosition);
    copy.object.SetActive(true);
    MoveUnder(copy.object, Parent);
    return copy.object;
}

void ObjectPooler::ReturnObjectToPool(Object& TheObject, std::string_view WhichPool,
                                      bool IsDestroy_UsedForObjectsThatAreRarelyUsed) {
    // The key is not looked up on this way, so it need not be known.
    if (IsDestroy_UsedForObjectsThatAreRarelyUsed) return TheObject.Destroy();
    Pool& pool = PoolOf(WhichPool);
    TheObject.SetActive(false);
    // Return a copy once per taking: a second entry would hand the same object to two takers.
    pool.resting.emplace_back(TheObject);
}

void ObjectPooler::AddKey(const std::string& key, TemplateRef source) {
    if (!objectsPools_.try_emplace(key, source).second) throw DataError(Describe(key) + " is given twice");
}

void ObjectPooler::AddFolder(const std::string& folder) {
    for (const std::string& file : DataFolder::List("templates/" + folder)) {
        const TemplateRef source(folder + "/" + file);
        // The key leaves out the folder, so templates of the same name in two folders clash and
        // AddKey throws.
        AddKey(std::string(source.Name()), source);
    }
}

void ObjectPooler::AddProjectileKeys(const ProjectileInfo& info) {
    // Added even when the template is empty; a request for it then fails in TakeInactive. The
    // optional keys below are left out instead, so HasKey is false for them.
    AddKey(info.functionName + "main", info.mainTemplate);
    for (const auto& [suffix, source] : kOptionalProjectileKeys) {
        if (info.*source) AddKey(info.functionName + suffix, info.*source);
    }
}

ObjectPooler::Pool& ObjectPooler::PoolOf(std::string_view key) {
    const auto found = objectsPools_.find(key);
    if (found == objectsPools_.end()) throw std::out_of_range(Describe(key) + " is unknown");
    return found->second;
}

ObjectPooler::Copy ObjectPooler::TakeInactive(std::string_view key, Object* parent) {
    Pool& pool = PoolOf(key);
    while (!pool.resting.empty()) {
        // A resting copy may have been destroyed along with its last parent.
        Object* copy = pool.resting.front();
        pool.resting.pop_front();
        if (copy) return {*copy, false};
    }
    if (!pool.source) throw std::out_of_range(Describe(key) + " has no template");
    // Made inactive, so that each GiveMeObject decides when the copy is activated.
    return {pool.source.InstantiateInactive(parent), true};
}
