#pragma once
// Places the user when a scene starts: once per enabling, after the user has loaded, it waits for the
// head to be tracked (at most 0.2 s of pause-aware game time), one more frame, and for the game to be
// unpaused; then it puts the rig at its own transform or at the last platform entry that matches the
// current platform, and raises UserSpawnPointSetEvent. On the phone, a tutorial-only entry is passed
// over once the phone tutorial has been completed. Runs after components of default order.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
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

    // Whether the phone tutorial has been completed: the tutorial record's HasCompletedTutorial, wired by
    // the scene's installer. Unset reads as not completed.
    using TutorialCompletedQuery = Engine::Delegate<bool()>;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_locomotionManager);
        in(_userInfo);
    }
    void SetServices(std::shared_ptr<Locomotion::ILocomotionManager> locomotionManager,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo) {
        _locomotionManager = std::move(locomotionManager);
        _userInfo = std::move(userInfo);
    }
    void SetTutorialCompletedQuery(TutorialCompletedQuery query) { _hasCompletedTutorial = std::move(query); }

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
    TutorialCompletedQuery _hasCompletedTutorial;
};

} // namespace Verrin::WildWeave::User
