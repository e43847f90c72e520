/*
 * Builds a probe from the scene's ambient light, an own colour and directional lights, and hands
 * it to the renderer on the same object. The renderer is looked up at creation and, if that found
 * none, again in Start, which then triggers the one automatic UpdateProbe.
 */
#include "game/scene-lighting/CustomRendererLightProbe.h"

#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace Verrin::WildWeave::Rendering {

void CustomRendererLightProbe::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void CustomRendererLightProbe::Run() { _renderer = GetComponent<Engine::Renderer>(); }

void CustomRendererLightProbe::Start() {
    // A scene file may add the renderer after this component.
    if (_renderer.IsNull()) Run();
    if (_renderer.IsNull()) return;
    _renderer->SetLightProbeUsage(Engine::LightProbeUsage::CustomProvided);
    _propertyBlock = Engine::MaterialPropertyBlock();
    UpdateProbe();
}

void CustomRendererLightProbe::UpdateProbe() {
    Engine::SphericalHarmonicsL2 probe;
    if (_includeSceneAmbientLight) probe = Engine::RenderSettings::ambientProbe();
    probe.AddAmbientLight(_ambientColor);
    for (const DirectionalLight& light : _directionalLights) {
        const Engine::Vector3 direction = Engine::Quaternion::Euler(light.Pitch, light.Yaw, 0.0f) * Engine::Vector3::forward();
        probe.AddDirectionalLight(direction, light.Color, 1.0f);
    }
    // Converted before the renderer check, so sphericalHarmonics() is current even without a
    // renderer.
    PrefabLighting::SphericalHarmonics::Convert(probe, _sphericalHarmonics);
    if (_renderer.IsNull()) return;
    // Reading the renderer's block first keeps the other properties set on it; only the probe's
    // coefficients are replaced.
    _renderer->GetPropertyBlock(_propertyBlock);
    PrefabLighting::SceneProbeUtility::SetSHCoefficients(_sphericalHarmonics, _propertyBlock);
    _renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace Verrin::WildWeave::Rendering
