/*
 * Drifts a material's texture offset and cycles its colour. Start looks up the property id and the
 * material once, so a later change to TextureProperty has no effect, and Update works from those
 * cached values.
 */
#include "packages/effects/AnimateTexture.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

void AnimateTexture::Start() {
    _propertyId = Engine::Shader::PropertyToID(TextureProperty);
    currentH = 0.0f;
    if (Engine::Renderer* renderer = sceneObject().GetComponent<Engine::Renderer>()) mat = renderer->material();
    // This colour is only kept for StartColor(); the hue cycle starts from 0, not from it.
    if (const Engine::Material* material = mat.Get())
        if (material->HasProperty(_propertyId)) startColor = material->GetColor(_propertyId);
}

void AnimateTexture::Update() {
    Engine::Material* material = mat.Get();
    if (material == nullptr) return;
    const float dt = Engine::Time::deltaTime();
    material->SetMainTextureOffset(material->mainTextureOffset() + Engine::Vector2(XSpeed, YSpeed) * dt);
    // Returning after the scroll leaves the colour untouched while the texture keeps moving.
    if (Engine::Mathf::Approximately(HSVColorSpeed, 0.0f)) return;
    // fmod keeps the sign, so a negative speed runs the hue below 0; HSVToRGB wraps it.
    currentH = std::fmod(currentH + HSVColorSpeed * dt, 1.0f);
    material->SetColor(_propertyId, Engine::Color::HSVToRGB(currentH, 0.65f, 0.75f, true));
}

} // namespace Verrin::Effects
