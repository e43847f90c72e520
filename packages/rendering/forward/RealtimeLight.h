#pragma once
// A realtime point or spot light for the tiled lighting: reads the engine light on its own object and
// is registered with RealtimeLightsManager while enabled. The inner cone is the outer one times
// _spotlightEdgeHardness.
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneComponent.h"
#include "packages/rendering/forward/IRealtimeLight.h"

namespace Verrin::Rendering {

class RealtimeLight : public Engine::SceneComponent, public IRealtimeLight {
public:
    float SpotlightEdgeHardness() const noexcept { return _spotlightEdgeHardness; }
    // Kept within 0..1.
    void SetSpotlightEdgeHardness(float value);

    Engine::Vector3 Position() const override;
    Engine::Color Color() const override;
    float Intensity() const override;
    float Range() const override;
    // The engine light is there, active and enabled.
    bool IsEnabled() const override;
    bool IsSpotlight() const override;
    float SpotAngle() const override;
    float SpotInnerAngle() const override;
    Engine::Vector3 Direction() const override;
    Engine::Matrix4x4 LocalToWorldMatrix() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Engine::Light* LightOrNull() const;

    Engine::Handle<Engine::Light> _light;
    // The entry it registered, to take out again once it may already read as gone.
    Engine::Ref<IRealtimeLight> _registered;
    float _spotlightEdgeHardness = 0.7f;
};

// Puts its object's camera among those the manager prepares lights for, while enabled.
class RealtimeLightsCamera : public Engine::SceneComponent {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::Camera> _camera;
};

void RegisterForwardRenderingFieldTables();

} // namespace Verrin::Rendering
