/*
 * Tints a material by a curve, then switches itself off or destroys its object. Awake finds the
 * renderer, Start reads the base colour and LateUpdate steps the playback, so the property name
 * has to be set before Start.
 */
#include "packages/effects/AnimatedMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

void AnimatedMaterial::Awake() { _renderer = sceneObject().GetComponent<Engine::MeshRenderer>(); }

void AnimatedMaterial::Start() {
    _propertyId = Engine::Shader::PropertyToID(_attributeToAnimateName);
    if (Engine::MeshRenderer* renderer = _renderer.Get())
        if (Engine::Material* material = renderer->material()) _initialColor = material->GetColor(_propertyId);
}

void AnimatedMaterial::LateUpdate() {
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    float k = 0.0f;
    const CurvePlayback::Status status = _playback.Step(_curve, _duration, _loop, Engine::Time::deltaTime(), k);
    if (status == CurvePlayback::Status::Playing) {
        // Always scales the colour from Start, so the factors do not compound.
        if (Engine::Material* material = renderer->material()) material->SetColor(_propertyId, _initialColor * k);
        return;
    }
    if (status != CurvePlayback::Status::Ended) return;
    switch (_endBehaviour) {
    case EndBehaviour::DisableThis:
        // Records that the playback itself switched the component off, so that OnSpawned does not
        // re-enable one disabled by other code.
        _switchedOffAtEnd = true;
        SetEnabled(false);
        break;
    case EndBehaviour::DestroyObject: Engine::Object::Destroy(&sceneObject()); break;
    }
}

void AnimatedMaterial::OnSpawned(bool) {
    // The colour stays at its last value until the next LateUpdate writes the curve's start.
    _playback.Restart();
    // Switched off by its own end, it would never play the restarted curve.
    if (_switchedOffAtEnd) {
        _switchedOffAtEnd = false;
        SetEnabled(true);
    }
}

} // namespace Verrin::Effects
