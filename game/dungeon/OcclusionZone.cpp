#include "game/dungeon/OcclusionZone.h"

#include "game/dungeon/OcclusionZoneManager.h"

namespace WildWeave {

void OcclusionZone::OnEnable() { OcclusionZoneManager::RegisterZone(*this); }
void OcclusionZone::OnDisable() { OcclusionZoneManager::UnregisterZone(*this); }

} // namespace WildWeave
