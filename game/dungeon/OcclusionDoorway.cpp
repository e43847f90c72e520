/*
 * Finds a doorway's partner in steps: the Doorway on its own object, the one that is joined to,
 * and the occlusion doorway on that object. Both component lookups are kept in handles, and the
 * lists of what to hide are handles too, so none of them keeps a raw pointer.
 */
#include "game/dungeon/OcclusionDoorway.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneManager.h"

namespace WildWeave {

Engine::Doorway* OcclusionDoorway::Doorway() {
    if (!_doorway) _doorway = sceneObject().GetComponent<Engine::Doorway>();
    return _doorway.Get();
}

Engine::Doorway* OcclusionDoorway::ConnectedDoorway() {
    Engine::Doorway* doorway = Doorway();
    return doorway == nullptr ? nullptr : doorway->connectedDoorway().Get();
}

OcclusionDoorway* OcclusionDoorway::ConnectedOcclusionDoorway() {
    // Only a hit is kept. Asked before the doorway is joined, this gives null and looks again on
    // the next call.
    if (!_connectedOcclusionDoorway)
        if (Engine::Doorway* connected = ConnectedDoorway())
            _connectedOcclusionDoorway = connected->sceneObject().GetComponent<OcclusionDoorway>();
    return _connectedOcclusionDoorway.Get();
}

std::vector<OcclusionZone*> OcclusionDoorway::OccludedZonesList() const {
    std::vector<OcclusionZone*> out;
    // A destroyed zone comes out as null rather than being dropped, so callers must expect nulls
    // and positions match the stored list.
    for (const auto& h : _occludedZones) out.push_back(h.Get());
    return out;
}
void OcclusionDoorway::SetOccludedZones(const std::vector<OcclusionZone*>& zones) {
    _occludedZones.assign(zones.begin(), zones.end());
}
std::vector<OcclusionDoorway*> OcclusionDoorway::OccludedDoorwaysList() const {
    std::vector<OcclusionDoorway*> out;
    for (const auto& h : _occludedDoorways) out.push_back(h.Get());
    return out;
}
void OcclusionDoorway::SetOccludedDoorways(const std::vector<OcclusionDoorway*>& doorways) {
    _occludedDoorways.assign(doorways.begin(), doorways.end());
}

// The copy constructor takes over the source's handles, so without this step a clone would go on
// naming the source's zones and doorways. The two cached lookups are not copied, and the clone
// finds its own.
void OcclusionDoorway::OnAfterClone(const Engine::ComponentRemap& remap) {
    for (auto& h : _occludedZones) h = remap.Map(h.Get());
    for (auto& h : _occludedDoorways) h = remap.Map(h.Get());
}

void OcclusionDoorway::OnEnable() { OcclusionZoneManager::RegisterDoorway(*this); }
void OcclusionDoorway::OnDisable() { OcclusionZoneManager::UnregisterDoorway(*this); }

} // namespace WildWeave
