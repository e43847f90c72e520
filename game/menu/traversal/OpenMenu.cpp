/*
 * Turns a parameterless call into a menu-open event sent through the entity dispatch, after one
 * test on the injected entity.
 */
#include "game/menu/traversal/OpenMenu.h"

#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/menu/MenuOptionEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu {

void OpenMenu::OpenMenuWithEvent() {
    // With a null entity the component test is skipped and the event still goes out; a missing
    // entity does not block opening.
    if (!_entity.IsNull() && _entity.Has<::WildWeave::DisableUserInputComponent>()) return;
    Entities::Events::EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Open});
}

} // namespace Verrin::Menu
