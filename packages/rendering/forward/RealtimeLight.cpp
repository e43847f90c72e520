/*
 * Adapts an engine light and a camera, each found on the component's own scene object, to what
 * RealtimeLightsManager works with. The light getters hold no copies: each call resolves the
 * engine light again through LightOrNull, so changes to it show at the next read. With no engine
 * light they fall back to zeros, false or the object's own transform. Enabling registers a
 * component with the manager, and disabling hands back the same stored reference.
 */
#include "packages/rendering/forward/RealtimeLight.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace Verrin::Rendering {

void RealtimeLight::SetSpotlightEdgeHardness(float value) { _spotlightEdgeHardness = std::clamp(value, 0.0f, 1.0f); }

// Tries the handle filled in Awake first, then searches the object. The search covers calls before
// Awake and a handle that no longer resolves; its result is not stored, so it repeats on each such
// call. Callers must handle null.
const Engine::Light* RealtimeLight::LightOrNull() const {
    if (const Engine::Light* light = _light.Get()) return light;
    return sceneObject().GetComponent<Engine::Light>();
}

Engine::Vector3 RealtimeLight::Position() const { return transform().position(); }
Engine::Color RealtimeLight::Color() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->color() : Engine::Color(0, 0, 0, 0);
}
float RealtimeLight::Intensity() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->intensity() : 0.0f;
}
float RealtimeLight::Range() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->range() : 0.0f;
}
bool RealtimeLight::IsEnabled() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr && light->isActiveAndEnabled();
}
bool RealtimeLight::IsSpotlight() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr && light->type() == Engine::LightType::Spot;
}
float RealtimeLight::SpotAngle() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->spotAngle() : 0.0f;
}
// A 60 degree outer cone at the default hardness of 0.7 gives 42 degrees; hardness 1 makes both
// cones equal, and a missing light gives 0.
float RealtimeLight::SpotInnerAngle() const { return SpotAngle() * _spotlightEdgeHardness; }
Engine::Vector3 RealtimeLight::Direction() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->transform().forward() : transform().forward();
}
Engine::Matrix4x4 RealtimeLight::LocalToWorldMatrix() const {
    const Engine::Light* light = LightOrNull();
    return light != nullptr ? light->transform().localToWorldMatrix() : transform().localToWorldMatrix();
}

void RealtimeLight::Awake() { _light = sceneObject().GetComponent<Engine::Light>(); }
void RealtimeLight::OnEnable() {
    _registered = Engine::Ref<IRealtimeLight>(this);
    RealtimeLightsManager::RegisterLight(_registered);
}
void RealtimeLight::OnDisable() { RealtimeLightsManager::UnregisterLight(_registered); }

void RealtimeLightsCamera::OnEnable() {
    // Looked up at every enable, so a camera swapped while this was disabled is picked up.
    _camera = sceneObject().GetComponent<Engine::Camera>();
    RealtimeLightsManager::RegisterCamera(_camera);
}
void RealtimeLightsCamera::OnDisable() { RealtimeLightsManager::UnregisterCamera(_camera); }

void RegisterForwardRenderingFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Rendering.Forward", [] {
        // Writes go through the setter, so a value of 1.5 is stored as 1.
        Engine::FieldTableBuilder<RealtimeLight>("Verrin.WildWeave.RealtimeLight", "WildWeave")
            .Field("_spotlightEdgeHardness", &RealtimeLight::SpotlightEdgeHardness, &RealtimeLight::SetSpotlightEdgeHardness)
            .Register();
        Engine::FieldTableBuilder<RealtimeLightsCamera>("Verrin.WildWeave.RealtimeLightsCamera", "WildWeave").Register();
    });
}

} // namespace Verrin::Rendering
