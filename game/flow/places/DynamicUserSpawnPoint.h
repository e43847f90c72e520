#pragma once
// Brings the player back where they stood: on LoadCourtyardSceneEvent (any entity, After band, order 0,
// while enabled) it stores the floor under the head (the head's height above the rig root, times the
// user's scale, below it) and the head's rotation in the run's record; when no walkable point lies within
// MaxFloorDistance of the head (the player in mid-air), the nearest walkable point at any distance is
// stored instead, and with no navigation mesh at all the head's own position. Before its first frame it
// moves its own object (a user spawn point) to the stored place, the origin and no rotation when nothing
// was stored in this run. An event while the user has no head stores nothing (logged). Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/save/DynamicUserSpawnPointSaveData.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

class DynamicUserSpawnPoint : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float MaxFloorDistance = 4.0f;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_dynamicUserSpawnPointSaveData);
        in(_userInfo);
    }
    void SetServices(std::shared_ptr<Save::DynamicUserSpawnPointSaveData> saveData,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo) {
        _dynamicUserSpawnPointSaveData = std::move(saveData);
        _userInfo = std::move(userInfo);
    }

    // Moves this object to the stored position and rotation; nothing without a record (logged).
    void SetPositionAndRotation();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadCourtyardScene(LoadCourtyardSceneEvent& entityEvent);

    std::shared_ptr<Save::DynamicUserSpawnPointSaveData> _dynamicUserSpawnPointSaveData;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::WildWeave
