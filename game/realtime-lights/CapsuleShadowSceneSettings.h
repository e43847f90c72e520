#pragma once
// A scene's capsule shadow look: at creation it sets the manager's default cone angle and the contact
// shadow globals "_MinCapsuleShadowOcclusion", "_CapsuleShadowContactDistance", "_CapsuleShadowContactPow"
// and "_CapsuleShadowContactBias". They stay after the component is gone, until another one sets them.
// Main thread only.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Rendering {

class CapsuleShadowSceneSettings : public Engine::SceneComponent {
public:
    void SetSettings();

    // Editor data, kept within the editor's ranges (occlusion and distance 0..1, power 0..10, bias ±0.5).
    float ConeAngleOverride() const noexcept { return _coneAngleOverride; }
    void SetConeAngleOverride(float degrees) noexcept { _coneAngleOverride = degrees; }
    float MinOcclusion() const noexcept { return _minOcclusion; }
    void SetMinOcclusion(float value);
    float ContactShadowDistance() const noexcept { return _contactShadowDistance; }
    void SetContactShadowDistance(float value);
    float ContactShadowPower() const noexcept { return _contactShadowPower; }
    void SetContactShadowPower(float value);
    float ContactShadowBias() const noexcept { return _contactShadowBias; }
    void SetContactShadowBias(float value);

    void Awake() override { SetSettings(); }

private:
    float _coneAngleOverride = 25.0f;
    float _minOcclusion = 0.1f;
    float _contactShadowDistance = 0.012f;
    float _contactShadowPower = 1.28f;
    float _contactShadowBias = 0.019f;
};

} // namespace Verrin::Rendering
