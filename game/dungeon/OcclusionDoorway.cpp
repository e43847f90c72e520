#include "game/dungeon/OcclusionDoorway.h"

#include "game/dungeon/OcclusionZoneManager.h"

namespace WildWeave {

void OcclusionDoorway::OnEnable() { OcclusionZoneManager::RegisterDoorway(*this); }
void OcclusionDoorway::OnDisable() { OcclusionZoneManager::UnregisterDoorway(*this); }

} // namespace WildWeave
