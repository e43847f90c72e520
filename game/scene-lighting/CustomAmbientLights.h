#pragma once
// The scene's ambient light built by hand: a uniform colour plus a few virtual directional lights,
// rebuilt from scratch and installed as the scene's ambient probe (ambient mode Custom) every frame, so
// edits show at once. The probe is a 27-float value; building it allocates nothing. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/SphericalHarmonicsL2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Rendering {

class CustomAmbientLights : public Engine::SceneComponent {
public:
    struct CustomLight {
        // Euler angles in degrees turning the forward axis (0, 0, 1) into the direction the light comes from.
        Engine::Vector3 rotation;
        Engine::Color color = Engine::Color(1, 1, 1, 1);
        float intensity = 1.0f;
    };

    // The probe the fields describe, without installing it.
    Engine::SphericalHarmonicsL2 BuildProbe() const;
    void UpdateLights();

    void Update() override { UpdateLights(); }

    // Editor data.
    Engine::Color ambientLight = Engine::Color(0, 0, 0, 1);
    std::vector<CustomLight> lights;
};

} // namespace Verrin::WildWeave::Rendering
