/*
 * Turns SetUserInputEvent into a request to add or withdraw the component that disables input on
 * the injected entity. The handler is registered only while this component is enabled.
 */
#include "game/user/ToggleUserInputEventHandler.h"

#include "game/concepts/components/DisableUserInputComponent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEvents;
using Handler = Engine::Delegate<void(::WildWeave::SetUserInputEvent&)>;

void ToggleUserInputEventHandler::OnEnable() {
    EntityEvents::Implement<::WildWeave::SetUserInputEvent>(
        Handler::From<&ToggleUserInputEventHandler::OnSetUserInput>(this), 0);
}

void ToggleUserInputEventHandler::OnDisable() {
    EntityEvents::Unimplement<::WildWeave::SetUserInputEvent>(
        Handler::From<&ToggleUserInputEventHandler::OnSetUserInput>(this));
}

void ToggleUserInputEventHandler::OnSetUserInput(::WildWeave::SetUserInputEvent& entityEvent) {
    if (_entity.IsNull()) return;
    // The flag is inverted: InputEnabled false requests the disabling component, true withdraws
    // the request. Passing this identifies the requester.
    _entity.WantToSet<::WildWeave::DisableUserInputComponent>(this, !entityEvent.InputEnabled);
}

} // namespace Verrin::WildWeave::User
