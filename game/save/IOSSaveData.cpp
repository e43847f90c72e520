/*
 * Stores the switch before raising the event, so listeners read the new value; analytics is told
 * last.
 */
#include "game/save/IOSSaveData.h"

#include "game/analytics/AnalyticsManager.h"

namespace Verrin::WildWeave::Save {

void IOSSaveData::SetRealityModeEnabled(bool value) {
    _realityModeEnabled = value;
    RealityModeChangedEvent.Invoke();
    if (value) Analytics::Core::AnalyticsManager::RecordCustomEventByString("RealityModeOptIn");
}

} // namespace Verrin::WildWeave::Save
