#pragma once
// Carries out a size change aimed at the user (ScaleEntityEvent on the user's entity, During band at
// order -10): sets the user's scale unless scaling is switched off, and takes the event in either case,
// so no later During listener acts on it (the After band still runs). Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class UserVoiceEventHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ScaleOrder = -10;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userEntities);
        in(_userInfo);
    }
    void SetServices(std::shared_ptr<::Verrin::Entities::UserEntities> userEntities,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo) {
        _userEntities = std::move(userEntities);
        _userInfo = std::move(userInfo);
    }

    bool disableScaling = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScaleEntity(::WildWeave::ScaleEntityEvent& entityEvent);

    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Voice
