#pragma once
// The scene's one rig manager. As it wakes it makes the rig root the user's root, decides once whether
// a headset runtime is active and picks the rig of the display mode: the monitor rig on a flat screen,
// else by the active loader's exact name ("Oculus Loader", "Open VR Loader", "PSVR Loader"). Another
// loader name picks nothing; the manager asks again every frame (logging the name) and the user does
// not load. The chosen template is made under the rig container through the scene's container, the
// two hands are moved into its hand containers, and UserInfo gets the head and hands, which loads it.
// HasInitializedRigs is set before the rig is made and DisplayMode only after, so code run while the
// rig loads (UserInfo's LoadedEvent) reads DisplayMode None. The phone rig is never chosen. Awake logs
// "App Version: <version>"; an unknown loader is logged as "Active headset loader: <name>" each frame.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/scene-objects/Singleton.h"
#include "packages/scene/user/CameraRig.h"
#include "packages/scene/user/DisplayMode.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserInfo.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::Scene::User {

class UserRigManager : public Common::Singleton<UserRigManager>, public Engine::IInjectableComponent {
    friend void RegisterSceneUserFieldTables();
public:
    static constexpr int ExecutionOrder = -9990;

    // The rig templates, one per display mode (editor data).
    struct Rigs {
        Common::Prefab monitorRig;
        Common::Prefab oculusRig;
        Common::Prefab steamVrRig;
        Common::Prefab psvrRig;
        Common::Prefab iosRig;
    };

    // The scene's container (it makes the rig), UserInfo and the two hands' references (ids Hand::Left
    // and Hand::Right).
    void InjectMembers(Engine::DI::Injector& in) override;

    bool VRModeActive() const noexcept { return _vrModeActive; }
    bool HasInitializedRigs() const noexcept { return _hasInitializedRigs; }
    User::DisplayMode DisplayMode() const noexcept { return _displayMode; }

    // Editor data.
    void SetRigContainer(Engine::Transform* rigContainer) { _rigContainer = rigContainer; }
    void SetRigs(Rigs rigs) { _rigs = std::move(rigs); }

    void Awake() override;
    void Update() override { TryInitializeRigs(); }

private:
    void TryInitializeRigs();
    // Throws InvalidOperationException when the template, its CameraRig or the hands are missing.
    void InstantiateRig(const Common::Prefab& rig);

    Engine::Handle<Engine::Transform> _rigContainer;
    Rigs _rigs;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    std::shared_ptr<UserInfo> _userInfo;
    Engine::Handle<HandReferences> _leftHandReferences;
    Engine::Handle<HandReferences> _rightHandReferences;
    bool _vrModeActive = false;
    bool _hasInitializedRigs = false;
    User::DisplayMode _displayMode = User::DisplayMode::None;
};

} // namespace Verrin::Scene::User
