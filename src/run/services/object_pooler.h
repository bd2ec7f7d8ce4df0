#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/strings.h"
#include "engine/scene/singleton.h"
#include "engine/scene/template_ref.h"

struct ProjectileInfo;

// The keyed pool from which everything on the field is taken and to which it goes back. It makes a copy only when the
// key has none resting, and keeps no list of the copies that are out. An unknown key fails.
class ObjectPooler : public Singleton<ObjectPooler> {
public:
    // Folders of data/templates/. Every template in and below them is pooled under its file's name.
    std::vector<std::string> pooledFolders;

    void Fields(auto& field) { field("pooledFolders", pooledFolders); }

    // Needs the projectile definitions.
    void AwakeMe();

    bool HasKey(std::string_view WhichPool) const { return objectsPools_.contains(WhichPool); }

    // The copy is activated before it is placed...
    Object& GiveMeObject(std::string_view WhichPool, Object* Parent, Vec2 Position, bool isLocalPosition);
    // ...and in this form after. `IsInstatiated` tells whether the copy is a new one.
    Object& GiveMeObject(std::string_view WhichPool, Object* Parent, Vec2 GlobalPosition, bool* IsInstatiated);

    void ReturnObjectToPool(Object& TheObject, std::string_view WhichPool,
                            bool IsDestroy_UsedForObjectsThatAreRarelyUsed = false);

private:
    struct Pool {
        TemplateRef source;
        std::deque<Handle<Object>> resting;
    };
    struct Copy {
        Object& object;
        bool isNew;
    };

    void AddKey(const std::string& key, TemplateRef source);
    void AddFolder(const std::string& folder);
    void AddProjectileKeys(const ProjectileInfo& info);

    Pool& PoolOf(std::string_view key);
    Copy TakeInactive(std::string_view key, Object* parent);

    StringMap<Pool> objectsPools_;
};
