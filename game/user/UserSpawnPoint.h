#pragma once
// Places the user when a scene starts: once per enabling, after the user has loaded, it waits for the
// head to be tracked (at most 0.2 s of pause-aware game time), one more frame, and for the game to be
// unpaused; then it puts the rig at its own transform or at the last platform entry that matches the
// current platform, and raises UserSpawnPointSetEvent. On the phone, a tutorial-only entry is passed
// over once the phone tutorial has been completed. Runs after components of default order.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/save/iOSTutorialSaveData.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

struct PlatformSpecificSpawnPoint {
    Verrin::WildWeave::PlatformMask PlatformMask;
    Engine::Handle<Engine::Transform> SpawnPoint;
    bool IsTutorialSpecificSpawnPoint = false;
};

class UserSpawnPoint : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 999;
    static constexpr float MaxWaitBeforeTimeoutForHeadTracking = 0.2f;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_locomotionManager);
        in(_userInfo);
        in(_iOSTutorialSaveData);
    }
    // Without a tutorial record the phone tutorial counts as not completed.
    void SetServices(std::shared_ptr<Locomotion::ILocomotionManager> locomotionManager,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<Save::iOSTutorialSaveData> iOSTutorialSaveData = nullptr) {
        _locomotionManager = std::move(locomotionManager);
        _userInfo = std::move(userInfo);
        _iOSTutorialSaveData = std::move(iOSTutorialSaveData);
    }

    // The transform the user is placed at on this platform.
    Engine::Transform& GetSpawnTransform(Verrin::WildWeave::Platform platform);

    Common::OverrideProperty<std::vector<PlatformSpecificSpawnPoint>> _platformSpecificSpawnPoint;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded();
    Engine::Routine PlaceUser();

    std::shared_ptr<Locomotion::ILocomotionManager> _locomotionManager;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Save::iOSTutorialSaveData> _iOSTutorialSaveData;
};

} // namespace Verrin::WildWeave::User
