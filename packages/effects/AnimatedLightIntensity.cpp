/*
 * Scales a light by a curve from its waking intensity, then applies one end behaviour. Awake
 * stores the base, LateUpdate steps the playback, and OnSpawned rewinds both for reuse.
 */
#include "packages/effects/AnimatedLightIntensity.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

void AnimatedLightIntensity::Awake() {
    _light = sceneObject().GetComponent<Engine::Light>();
    if (const Engine::Light* light = _light.Get()) _startIntensity = light->intensity();
}

void AnimatedLightIntensity::LateUpdate() {
    Engine::Light* light = _light.Get();
    // Without a light the playback does not advance either, so it never ends.
    if (light == nullptr) return;
    float k = 0.0f;
    const CurvePlayback::Status status = _playback.Step(_curve, _duration, _loop, Engine::Time::deltaTime(), k);
    // Scaling the stored base rather than the current intensity keeps frames from compounding.
    if (status == CurvePlayback::Status::Playing) light->SetIntensity(_startIntensity * k);
    if (status != CurvePlayback::Status::Ended) return;
    switch (_endBehaviour) {
    case EndBehaviour::DisableLight: light->SetEnabled(false); break;
    case EndBehaviour::LeaveLightOn: break;
    case EndBehaviour::DestroyObject: Engine::Object::Destroy(&sceneObject()); break;
    }
}

void AnimatedLightIntensity::OnSpawned(bool firstSpawn) {
    // A first spawn has nothing to rewind.
    if (firstSpawn) return;
    _playback.Restart();
    if (Engine::Light* light = _light.Get()) {
        light->SetEnabled(true);
        light->SetIntensity(_startIntensity);
    }
}

} // namespace Verrin::Effects
