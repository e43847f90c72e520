#pragma once
// One renderer's own fixed ambient probe in place of the interpolated scene probes: at start the
// renderer is switched to custom-provided probe use and the probe is built once (the scene's ambient
// probe or zero, plus a colour and directional lights) and written into its property block. Later
// changes take effect only when UpdateProbe runs again. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/rendering/probes/SphericalHarmonics.h"

namespace Verrin::WildWeave::Rendering {

class CustomRendererLightProbe : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    struct DirectionalLight {
        float Pitch = 0.0f; // degrees
        float Yaw = 0.0f;   // degrees
        Engine::Color Color = Engine::Color(1, 1, 1, 1);
    };

    // Finds the renderer on the same object.
    void Run() override;
    // Rebuilds the probe and writes it into the renderer's property block; nothing without a renderer.
    void UpdateProbe();

    const PrefabLighting::SphericalHarmonics& sphericalHarmonics() const noexcept { return _sphericalHarmonics; }

    // Editor data.
    Engine::Color _ambientColor = Engine::Color(0, 0, 0, 1);
    bool _includeSceneAmbientLight = true;
    std::vector<DirectionalLight> _directionalLights;

protected:
    void OnComponentCreated() override;
    void Start() override;

private:
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::MaterialPropertyBlock _propertyBlock;
    PrefabLighting::SphericalHarmonics _sphericalHarmonics;
};

} // namespace Verrin::WildWeave::Rendering
