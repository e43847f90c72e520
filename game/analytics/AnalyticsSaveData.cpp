/*
 * Gets the user id from the manager; defined here because the manager's header already includes
 * this class's header.
 */
#include "game/analytics/AnalyticsSaveData.h"

#include "game/analytics/AnalyticsManager.h"

namespace Verrin::Analytics::Core {

std::string AnalyticsSaveData::GetAnalyticsID() const { return AnalyticsManager::GetAnalyticsID(); }

} // namespace Verrin::Analytics::Core
