#pragma once
// Makes the user's entity as big as the tracked user: while enabled it overrides every read of the
// entity's BoundsComponent (order 100) with a square column of half-width radius × scale around the
// head, from the rig root's height up to the head's scaled height above the root. Spatial queries
// then find the user wherever the rig stands. Without a loaded user the stored bounds are left as
// they are. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Entities {

class UserEntityBounds : public Common::WiredComponent<UserEntityBounds>,
                         public ::Verrin::Entities::Components::Overrides::IComponentOverride<
                             ::Verrin::Entities::Components::BoundsComponent>,
                         public Engine::IInjectableComponent {
public:
    static constexpr float OverrideOrder = 100.0f;

    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&UserEntityBounds::_entity));
    }

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void Override(::Verrin::Entities::Components::BoundsComponent& component) override;

    float _radius = 0.15f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    // The registered override: this component, not owned (it leaves the registry when disabled).
    std::shared_ptr<IComponentOverride<::Verrin::Entities::Components::BoundsComponent>> _registered;
};

} // namespace Verrin::WildWeave::Entities
