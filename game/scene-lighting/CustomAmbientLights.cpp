/*
 * Adds the ambient colour and then each virtual light into one probe, which UpdateLights installs
 * after switching the ambient mode.
 */
#include "game/scene-lighting/CustomAmbientLights.h"

#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"

namespace Verrin::WildWeave::Rendering {

Engine::SphericalHarmonicsL2 CustomAmbientLights::BuildProbe() const {
    Engine::SphericalHarmonicsL2 probe;
    probe.AddAmbientLight(ambientLight);
    for (const CustomLight& light : lights) {
        // Angles of (90, 0, 0) turn (0, 0, 1) into (0, -1, 0), which brightens surfaces facing
        // down.
        const Engine::Vector3 direction = Engine::Quaternion::Euler(light.rotation) * Engine::Vector3::forward();
        probe.AddDirectionalLight(direction, light.color, light.intensity);
    }
    return probe;
}

void CustomAmbientLights::UpdateLights() {
    Engine::RenderSettings::SetAmbientMode(Engine::AmbientMode::Custom);
    Engine::RenderSettings::SetAmbientProbe(BuildProbe());
}

} // namespace Verrin::WildWeave::Rendering
