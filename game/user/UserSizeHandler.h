#pragma once
// Keeps the user standing where they stood and facing as they faced when their size changes: before a
// ScaleEntityEvent on the user's entity it records the floor point under the head and the head's
// rotation; the scale itself is set in the During band by the user's voice-event handler; after it the
// rig is placed at the recorded point through the locomotion manager. A user without a head (not
// loaded) is scaled but not moved. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class UserSizeHandler : public Common::WiredComponent<UserSizeHandler>, public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() { return Common::WireFields(Common::GetComponentAttribute(&UserSizeHandler::_entity)); }

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userInfo);
        in(_locomotionManager);
    }
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<Locomotion::ILocomotionManager> locomotionManager) {
        _userInfo = std::move(userInfo);
        _locomotionManager = std::move(locomotionManager);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeforeScale(::WildWeave::ScaleEntityEvent& entityEvent);
    void OnAfterScale(::WildWeave::ScaleEntityEvent& entityEvent);

    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Locomotion::ILocomotionManager> _locomotionManager;
    Engine::Vector3 _userPoint{};
    Engine::Quaternion _userRotation{};
    // Whether the Before band of the event under way recorded the spot; without one the rig stays
    // where it is.
    bool _hasUserPoint = false;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::User
