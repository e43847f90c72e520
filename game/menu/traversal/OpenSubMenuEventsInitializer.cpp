/*
 * Fills the dispatch with three sub-menu event types, and hands that step to the engine as a named
 * load-time callback.
 */
#include "game/menu/traversal/OpenSubMenuEventsInitializer.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/menu/MenuEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu {

using Entities::Events::EntityEvents;

void OpenSubMenuEventsInitializer::OnInitialize() {
    EntityEvents::InitializeNonGenericType<OpenLandingMenuEvent>();
    EntityEvents::InitializeNonGenericType<OpenSettingsMenuEvent>();
    EntityEvents::InitializeNonGenericType<OpenCodexMenuEvent>();
}

// Registers the function's address and does not call it: the event types are entered when the
// engine reaches its after-scene-load stage.
void OpenSubMenuEventsInitializer::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "OpenSubMenuEventsInitializer.OnInitialize",
                                        &OpenSubMenuEventsInitializer::OnInitialize);
}

} // namespace Verrin::Menu
