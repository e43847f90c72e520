#pragma once
// One capsule shadow described by hand on an object, registered with RealtimeLightsManager while
// enabled. The two end-sphere centres lie (_height − _radius) / 2 either side of _center along
// _heightAxis (not _height / 2: a capsule of height 1 and radius 0.25 has its ends 0.375 out), in the
// object's space; the radius scales with the object's world scale along x. The cone is 25° unless the
// override is set, and the manager puts in its own default cone then anyway. Main thread only.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Axis.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/rendering/forward/IRealtimeLight.h"

namespace Verrin::Rendering {

class CapsuleShapeShadowCaster : public Engine::SceneComponent, public ICapsuleShadowCaster {
public:
    static constexpr float DefaultConeAngle = 25.0f;

    bool IsEnabled() const override { return true; }
    bool OverrideConeAngle() const override { return _coneAngle.ShouldOverride(); }
    ForwardRendering::CapsuleShadowCaster Value() const override;

    // The editor's reset: the shape of the object's sphere, capsule, box or mesh collider, if it has one
    // (the first of them); any other object keeps its shape.
    void Reset();

    // Editor data.
    Engine::Vector3 Center() const noexcept { return _center; }
    void SetCenter(Engine::Vector3 center) noexcept { _center = center; }
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius) noexcept { _radius = radius; }
    Common::Axis HeightAxis() const noexcept { return _heightAxis; }
    void SetHeightAxis(Common::Axis axis) noexcept { _heightAxis = axis; }
    float Height() const noexcept { return _height; }
    void SetHeight(float height) noexcept { _height = height; }
    const Common::OverrideProperty<float>& ConeAngle() const noexcept { return _coneAngle; }
    void SetConeAngle(Common::OverrideProperty<float> coneAngle) noexcept { _coneAngle = coneAngle; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Vector3 _center;
    float _radius = 0.25f;
    Common::Axis _heightAxis = Common::Axis::Y;
    float _height = 1.0f;
    Common::OverrideProperty<float> _coneAngle{DefaultConeAngle};
    Engine::Ref<ICapsuleShadowCaster> _registered;
};

} // namespace Verrin::Rendering
