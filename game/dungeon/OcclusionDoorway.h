#pragma once
// The occlusion side of a dungeon doorway (its object carries the layout generator's Doorway): the
// zones and occlusion doorways to hide while a camera is in the tile on the far side of it, that is
// the tile of the doorway it is joined to. Registered with OcclusionZoneManager while enabled. One
// whose doorway is not joined neither blocks nor passes anything on. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/Doorway.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class OcclusionZone;

class OcclusionDoorway : public Engine::SceneComponent {
public:
    OcclusionDoorway() = default;
    OcclusionDoorway(const OcclusionDoorway& other)
        : Engine::SceneComponent(other), _occludedZones(other._occludedZones), _occludedDoorways(other._occludedDoorways) {}

    const std::vector<Engine::Handle<OcclusionZone>>& OccludedZones() const noexcept { return _occludedZones; }
    const std::vector<Engine::Handle<OcclusionDoorway>>& OccludedDoorways() const noexcept { return _occludedDoorways; }
    // The doorway on the same object; null when there is none.
    Engine::Doorway* Doorway();
    // The doorway it is joined to; null when not joined.
    Engine::Doorway* ConnectedDoorway();
    // The occlusion doorway on the joined doorway's object, looked up once and kept; null when none.
    OcclusionDoorway* ConnectedOcclusionDoorway();

    // Editor data.
    std::vector<OcclusionZone*> OccludedZonesList() const;
    void SetOccludedZones(const std::vector<OcclusionZone*>& zones);
    std::vector<OcclusionDoorway*> OccludedDoorwaysList() const;
    void SetOccludedDoorways(const std::vector<OcclusionDoorway*>& doorways);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    std::vector<Engine::Handle<OcclusionZone>> _occludedZones;
    std::vector<Engine::Handle<OcclusionDoorway>> _occludedDoorways;
    Engine::Handle<Engine::Doorway> _doorway;
    Engine::Handle<OcclusionDoorway> _connectedOcclusionDoorway;
};

} // namespace WildWeave
