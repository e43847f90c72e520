#pragma once
// Keeps the user root's local height at the floor adjustment: when the user loads, when the height
// changes and after every placement by the locomotion manager (which may have moved the root). The
// root's local x and z are kept. Without a locomotion manager placements are not followed.
// Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion/IFloorAdjustment.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class UserFloorAdjustmentApplier : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_floorAdjustment);
        in(_userInfo);
        in.Optional(_locomotionManager);
    }
    void SetServices(std::shared_ptr<Locomotion::IFloorAdjustment> floorAdjustment,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<Locomotion::ILocomotionManager> locomotionManager = nullptr) {
        _floorAdjustment = std::move(floorAdjustment);
        _userInfo = std::move(userInfo);
        _locomotionManager = std::move(locomotionManager);
    }

    void Apply(float height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded();
    void OnSetPosition(Engine::Vector3 position, Engine::Quaternion rotation);

    std::shared_ptr<Locomotion::IFloorAdjustment> _floorAdjustment;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Locomotion::ILocomotionManager> _locomotionManager;
};

} // namespace Verrin::WildWeave::User
