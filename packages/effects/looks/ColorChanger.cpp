/*
 * Stores the emission colour in Awake and lets callers fade alpha or scale emission afterwards.
 * They all reach the material through Material(), which gives null without a renderer; the calls
 * then change no material.
 */
#include "packages/effects/looks/ColorChanger.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Verrin::Effects {

namespace {
int EmissionId() {
    static const int id = Engine::Shader::PropertyToID("_EmissionColor");
    return id;
}
} // namespace

void ColorChanger::Awake() {
    _renderer = sceneObject().GetComponent<Engine::MeshRenderer>();
    if (Engine::Material* material = Material()) _initEmission = material->GetColor(EmissionId());
}

Engine::Material* ColorChanger::Material() {
    Engine::MeshRenderer* renderer = _renderer.Get();
    return renderer == nullptr ? nullptr : renderer->material();
}

void ColorChanger::ChangeAlphaTo(float aValue, float aSpeed, Engine::Ease aEase) {
    if (Engine::Material* material = Material()) Engine::Tweens::MaterialFade(*material, aValue, aSpeed).SetEase(aEase);
}

void ColorChanger::KillTween() {
    // The material is the tween target, so fades started elsewhere on the same material instance
    // stop too.
    if (Engine::Material* material = Material()) Engine::TweenManager::Kill(material, false);
}

void ColorChanger::SetEmissionStrengthTo(float aValue) {
    _currentEmissionStrength = aValue;
    // Scales the stored colour, not the current one, so calls do not build up: 2 and then 0.5
    // gives half the first emission.
    if (Engine::Material* material = Material()) material->SetColor(EmissionId(), _initEmission * aValue);
}

} // namespace Verrin::Effects
