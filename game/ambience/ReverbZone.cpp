/*
 * Takes a reverb zone's settings and radii from the engine component and turns a distance into a
 * blend weight. Awake finds the component and the entity; OnEnable depends on that handle to fill
 * the public fields.
 */
#include "game/ambience/ReverbZone.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

float ReverbZone::Weight(float distance, float innerRadius, float outerRadius) noexcept {
    if (distance < innerRadius) return 1.0f;
    // Equal radii would divide by zero below.
    if (outerRadius == innerRadius) return 0.0f;
    // With radii 2 and 6, distance 3 gives (3 - 6) / (2 - 6) = 0.75; distance 8 gives -0.5,
    // clamped to 0.
    return std::clamp((distance - outerRadius) / (innerRadius - outerRadius), 0.0f, 1.0f);
}

void ReverbZone::Awake() {
    _audioReverbZone = Engine::Handle<Engine::AudioReverbZone>(sceneObject().GetComponent<Engine::AudioReverbZone>());
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void ReverbZone::OnEnable() {
    Engine::AudioReverbZone* zone = _audioReverbZone.Get();
    // The radii then keep their values; at the initial 0 and 0 the weight is 0 everywhere.
    if (zone == nullptr) return;
    zone->SetEnabled(false);
    Settings = ReverbZoneSettings(zone->room(), zone->roomHF(), zone->roomLF(), zone->decayTime(), zone->decayHFRatio(),
                                  zone->reflections(), zone->reflectionsDelay(), zone->reverb(), zone->reverbDelay(),
                                  zone->HFReference(), zone->LFReference(), zone->diffusion(), zone->density());
    InnerRadius = zone->minDistance();
    OuterRadius = zone->maxDistance();
}

} // namespace WildWeave
