#pragma once
// Keeps the locomotion object switched off while the user's input is disabled: it deactivates
// `_locomotion` when the user entity receives DisableUserInputComponent and activates it again when the
// component is removed. Input already disabled when it is enabled switches locomotion off at once.
// Listens only while enabled. Without a user entity or a locomotion object it does nothing. Main thread
// only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/user/UserEntity.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Snippets {

class DisableUserInputLocomotionHandler final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DisableUserInputLocomotionHandler();

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    Engine::Handle<Engine::SceneObject> _locomotion;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::DisableUserInputComponent>& event);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<::WildWeave::DisableUserInputComponent>& event);
    void SetLocomotionActive(bool active);

    ::Verrin::WildWeave::Entities::UserEntity _userEntity;
    Verrin::Entities::Entity _listeningEntity;
};

} // namespace Snippets
