#pragma once
// Blocks and unblocks the user's input on SetUserInputEvent (any entity, During band at order 0):
// its own request for DisableUserInputComponent on its context's entity is added when input is to be
// off and withdrawn when it is to be on. Other requesters (the pause manager) keep theirs, so input
// comes back only when every blocker has let go. Main thread only.
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::User {

class ToggleUserInputEventHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void SetEntity(::Verrin::Entities::Entity entity) { _entity = entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSetUserInput(::WildWeave::SetUserInputEvent& entityEvent);

    ::Verrin::Entities::Entity _entity;
};

} // namespace Verrin::WildWeave::User
