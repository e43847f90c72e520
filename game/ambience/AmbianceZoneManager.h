#pragma once
// Picks, each frame, the ambience zone nearest to the main camera: the distance from the camera to the
// nearest point of the zone's collider (0 inside), the first zone met winning ties. Within _maxDistance
// and a change from last frame's choice, AmbianceZoneTransitionEvent is raised on the zone's entity;
// with none near, the fallback snapshot is asked for every frame, whatever the music does. Without a
// main camera the frame is skipped. The scan allocates nothing. Main thread only.
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class AmbianceZoneManager : public Engine::SceneComponent {
public:
    // Editor data.
    void SetMaxDistance(float metres) { _maxDistance = metres; }
    void SetFallbackSnapshot(Engine::AudioMixerSnapshot* snapshot) {
        _fallbackSnapshot = Engine::Handle<Engine::AudioMixerSnapshot>(snapshot);
    }
    void SetSnapshotTransitionTimer(float seconds) { _snapshotTransitionTimer = seconds; }

    // The nearest enabled zone within maxDistance of the position, or Entity::Null.
    static Verrin::Entities::Entity ClosestZone(Engine::Vector3 position, float maxDistance);

protected:
    void Update() override;

private:
    friend void RegisterAmbienceFieldTables();

    float _maxDistance = 0.5f;
    Engine::Handle<Engine::AudioMixerSnapshot> _fallbackSnapshot;
    float _snapshotTransitionTimer = 3.0f;
    Verrin::Entities::Entity _prevClosest;
};

} // namespace WildWeave
