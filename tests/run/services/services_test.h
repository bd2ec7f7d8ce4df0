/*
 * Starts the pooler, the effects manager and the floating numbers manager without the rest of the
 * game, either from the shipped scene or over templates that a test supplies. The pooler wakes
 * first in both cases.
 */
#pragma once

#include "root/save/player_data.h"
#include "run/services/floating_numbers_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "support/scene_test.h"

// The three services and nothing else of the game.
class ServicesTest : public SceneTest {
protected:
    void StartShippedServices() {
        scene.Load("scenes/services");
        scene.Find("ObjectPooler")->Require<ObjectPooler>().AwakeMe();
        scene.Find("FXManager")->Require<FXManager>().AwakeMe();
        scene.Find("FloatingNumbersManager")->Require<FloatingNumbersManager>().AwakeMe();
    }

    // Over the templates that the test has written into templates/pooled/.
    void StartOwnServices() {
        // Templates have to be written before this call, as the pooler reads its folders when it
        // wakes.
        Make(R"({"ObjectPooler": {"pooledFolders": ["pooled"]}})").Require<ObjectPooler>().AwakeMe();
        Make(R"({"FXManager": {}})").Require<FXManager>().AwakeMe();
    }

    static ObjectPooler& Pool() { return *ObjectPooler::instance; }
    static FXManager& Effects() { return *FXManager::instance; }
    // Valid after StartShippedServices alone, since StartOwnServices creates no floating numbers
    // manager.
    static FloatingNumbersManager& Numbers() { return *FloatingNumbersManager::instance; }
};
