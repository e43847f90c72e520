/*
 * Turns the experimental tab's mixed-reality button and co-op switch into global events, and reads
 * the co-op state back from its manager.
 */
#include "game/menu/settings/tabs/ExperimentalSettings.h"

#include "game/coop/CoopEvents.h"
#include "game/coop/CoopModeManager.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::Settings {

using Entities::Events::EntityEvents;

std::function<void()> ExperimentalSettings::MixedReality() const {
    return [] {
        WildWeave::LoadPassthroughSceneEvent load;
        load.SetTeleportEffect(WildWeave::TeleportEffectType::None);
        EntityEvents::Invoke(load);
    };
}

bool ExperimentalSettings::ActivateCoop() const { return WildWeave::Coop::CoopModeManager::IsEnabled(); }

// Stores nothing here: ActivateCoop() reports the new value only once the manager's own state has
// changed.
void ExperimentalSettings::SetActivateCoop(bool value) { EntityEvents::Invoke(WildWeave::Coop::CoopTriggeredOnOffEvent{value}); }

} // namespace Verrin::Menu::Settings
