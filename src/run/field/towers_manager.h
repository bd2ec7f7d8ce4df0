#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/singleton.h"
#include "root/save/serializable_dictionary.h"

class TowerSelfer;

// Places the towers of a run, and takes them away at its end.
class TowersManager : public Singleton<TowersManager> {
public:
    // Placing stops once there are more than this, so one more can stand.
    static constexpr int MaxTowersOnField = 50;

    // The weights of this run's kinds.
    SerializableDictionary<std::string, float> TowerChances;
    std::vector<Handle<TowerSelfer>> AliveTowers;  // in the order of their placing
    float SpawnTimer = 0;                          // seconds since the last periodic tower

    void AwakeMe();
    void Update() override;

    void StartRun();
    void EndRun();

    // No name means a random kind. Outside a run, or without a kind to choose, nothing is placed.
    void CreateARandomTower(std::string_view towerName = {});
    void CheckIfTowerIsBuilt_ForAutomatorBot() const;

private:
    Routine PlaceStartingTowers();
    Routine PlaceEveryKindAtHalfTime();
    std::string ChooseKind(std::string_view towerName) const;
    Vec2 GetRandomPosition() const;
};
