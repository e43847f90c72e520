/*
 * Builds a set of capsule casters from the colliders below an object and keeps them registered
 * between OnEnable and Unregister. OnEnable gathers colliders into a shared buffer, filters them,
 * measures each remaining shape once and registers the results. A caster holds handles to its
 * parent and to the collider's transform, and looks them up anew on each call, so it has to cope
 * with either being gone.
 */
#include "game/realtime-lights/CollidersShadowCaster.h"

#include <optional>

#include "engine/core/EngineState.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/realtime-lights/CapsuleShapes.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace Verrin::Rendering {

namespace {

// One gathering list for every instance, filled and used within one enabling.
struct ColliderBuffer {
    ColliderBuffer() { colliders.reserve(32); }
    std::vector<Engine::Collider*> colliders; // frame-local
};
std::vector<Engine::Collider*>& Buffer() {
    return Engine::EngineState::Get<ColliderBuffer>(Engine::TeardownRank::Services).colliders;
}

} // namespace

CollidersShadowCaster::ShadowCaster::ShadowCaster(CollidersShadowCaster& parent, Engine::Transform& transform,
                                                  Engine::Vector3 startOffset, Engine::Vector3 endOffset, float radius)
    : _parent(&parent), _transform(&transform), _startOffset(startOffset), _endOffset(endOffset), _radius(radius) {}

bool CollidersShadowCaster::ShadowCaster::IsEnabled() const { return _transform.Get() != nullptr; }

bool CollidersShadowCaster::ShadowCaster::OverrideConeAngle() const {
    const CollidersShadowCaster* parent = _parent.Get();
    return parent != nullptr && parent->_coneAngle.ShouldOverride();
}

ForwardRendering::CapsuleShadowCaster CollidersShadowCaster::ShadowCaster::Value() const {
    ForwardRendering::CapsuleShadowCaster value;
    const CollidersShadowCaster* parent = _parent.Get();
    const float degrees = parent != nullptr ? parent->_coneAngle.GetValue(DefaultConeAngle) : DefaultConeAngle;
    value.ConeAngleRadians = degrees * 3.14159265358979f / 180.0f;
    const Engine::Transform* transform = _transform.Get();
    // The cone is filled in first, so a caster whose transform is gone still returns it, with the
    // rest left at the struct's defaults.
    if (transform == nullptr) return value;
    value.StartPosition = transform->TransformPoint(_startOffset);
    value.EndPosition = transform->TransformPoint(_endOffset);
    value.Radius = _radius * transform->lossyScale().x;
    return value;
}

void CollidersShadowCaster::Unregister() {
    if (!_registered) return;
    for (const std::shared_ptr<ShadowCaster>& caster : _shadowCasters)
        RealtimeLightsManager::UnregisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(caster));
    _shadowCasters.clear();
    _registered = false;
}

void CollidersShadowCaster::OnEnable() {
    // Enabling twice in a row would otherwise keep the first set in the list and register it again
    // along with the second.
    Unregister();
    std::vector<Engine::Collider*>& colliders = Buffer();
    sceneObject().GetComponentsInChildren(colliders);
    for (Engine::Collider* collider : colliders) {
        // The layer number becomes a single bit: layer 8 gives 256, which is in the mask, while
        // layer 5 gives 32, which isn't, so that collider is skipped.
        if (collider->isTrigger() || ((1u << collider->sceneObject().layer()) & static_cast<uint32_t>(LayerMask)) == 0u) continue;
        const std::optional<CapsuleShapes::LocalCapsule> shape = CapsuleShapes::FromCollider(*collider);
        if (!shape) continue;
        _shadowCasters.push_back(
            std::make_shared<ShadowCaster>(*this, collider->transform(), shape->start, shape->end, shape->radius));
    }
    // The buffer is shared, so the raw collider pointers must not outlive this enabling; clearing
    // drops them and keeps the vector's capacity for the next one.
    colliders.clear();
    for (const std::shared_ptr<ShadowCaster>& caster : _shadowCasters)
        RealtimeLightsManager::RegisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(caster));
    _registered = true;
}

} // namespace Verrin::Rendering
