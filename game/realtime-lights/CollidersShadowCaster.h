#pragma once
// One capsule shadow per solid collider under an object (the object and its active descendants; triggers
// and colliders on layers other than 0, 8, 13, 17 and 18 cast none), registered with
// RealtimeLightsManager while enabled. The shapes are measured when enabled (CapsuleShapes.h); movement
// of the colliders is followed through their transforms, size changes only at the next enabling. A
// caster whose collider is destroyed reports itself disabled until the component is disabled. The cone
// is 25° unless the override is set. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/rendering/forward/IRealtimeLight.h"

namespace Verrin::Rendering {

class CollidersShadowCaster : public Engine::SceneComponent {
public:
    static constexpr float DefaultConeAngle = 25.0f;
    // Layers 0, 8, 13, 17 and 18.
    static constexpr int32_t LayerMask = 401665;

    // One collider's capsule, in the collider's local space.
    class ShadowCaster : public ICapsuleShadowCaster {
    public:
        ShadowCaster(CollidersShadowCaster& parent, Engine::Transform& transform, Engine::Vector3 startOffset,
                     Engine::Vector3 endOffset, float radius);
        // The collider's transform still exists.
        bool IsEnabled() const override;
        bool OverrideConeAngle() const override;
        ForwardRendering::CapsuleShadowCaster Value() const override;

    private:
        Engine::Handle<CollidersShadowCaster> _parent;
        Engine::Handle<Engine::Transform> _transform;
        Engine::Vector3 _startOffset, _endOffset;
        float _radius;
    };

    const Common::OverrideProperty<float>& ConeAngle() const noexcept { return _coneAngle; }
    void SetConeAngle(Common::OverrideProperty<float> coneAngle) noexcept { _coneAngle = coneAngle; }
    // The casters made at the last enabling (empty while disabled).
    const std::vector<std::shared_ptr<ShadowCaster>>& ShadowCasters() const noexcept { return _shadowCasters; }
    bool Registered() const noexcept { return _registered; }

    // Takes every caster out of the manager and forgets them; nothing when none is registered.
    void Unregister();

    void OnEnable() override;
    void OnDisable() override { Unregister(); }

private:
    Common::OverrideProperty<float> _coneAngle{DefaultConeAngle};
    std::vector<std::shared_ptr<ShadowCaster>> _shadowCasters;
    bool _registered = false;
};

} // namespace Verrin::Rendering
