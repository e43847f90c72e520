/*
 * Supplies the debug tab's button actions, each a callable that raises one event type globally,
 * and shows the tab according to the menu's debug mode.
 */
#include "game/menu/settings/tabs/DebugSettings.h"

#include "game/menu/classes/MenuDebugHandler.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::Settings {

namespace {
// The lambda captures nothing, so the returned callable may outlive the tab object; a fresh
// default-constructed event is sent on each call.
template <class TEvent>
std::function<void()> Raise() {
    return [] { Entities::Events::EntityEvents::Invoke(TEvent{}); };
}
} // namespace

bool DebugSettings::Enabled() const { return MenuDebugHandler::MenuDebugModeEnabled(); }

std::function<void()> DebugSettings::UnlockTower() const { return Raise<::WildWeave::TowerServices::UnlockTowerEvent>(); }
std::function<void()> DebugSettings::UnlockWW() const { return Raise<::WildWeave::TowerServices::UnlockWWEvent>(); }
std::function<void()> DebugSettings::UnlockStickers() const { return Raise<::WildWeave::TowerServices::UnlockStickersEvent>(); }
std::function<void()> DebugSettings::SendLogs() const { return Raise<::WildWeave::TowerServices::SendLogsEvent>(); }

} // namespace Verrin::Menu::Settings
