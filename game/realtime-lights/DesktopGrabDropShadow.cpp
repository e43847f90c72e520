/*
 * Places and fades one capsule under the held object, once per LateUpdate. CheckShouldBeActive
 * answers from scratch each time, by entity lookup and a downward raycast, while LateUpdate keeps
 * the state that spans frames: the last position and radius, the smoothed height and the fade. The
 * result is written into _shadowCaster, whose Value builds the capsule from it. Being registered
 * and being enabled are separate, so the caster stays registered while hidden.
 */
#include "game/realtime-lights/DesktopGrabDropShadow.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/realtime-lights/TriggerReceiveGrabDropShadow.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace Verrin::Rendering {

ForwardRendering::CapsuleShadowCaster DesktopGrabDropShadow::ShadowCaster::Value() const {
    return {_position, _coneAngle * 3.14159265358979f / 180.0f, _position + Engine::Vector3(0.0f, _shadowHeight, 0.0f), _radius};
}

DesktopGrabDropShadow::DesktopGrabDropShadow() = default;

// A copy has its own caster: the template's one stays with the template.
DesktopGrabDropShadow::DesktopGrabDropShadow(const DesktopGrabDropShadow& other)
    : Engine::SceneComponent(other), _settings(other._settings) {}

void DesktopGrabDropShadow::OnEnable() {
    RealtimeLightsManager::RegisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(_shadowCaster));
}

void DesktopGrabDropShadow::OnDisable() {
    RealtimeLightsManager::UnregisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(_shadowCaster));
}

bool DesktopGrabDropShadow::CheckShouldBeActive(Engine::Vector3& point, float& radius) {
    point = Engine::Vector3();
    radius = 0.0f;
    Entities::Entity hand;
    Entities::Components::Interaction::IsGrabbingComponent grabbing;
    if (!Entities::TryGetEntity(sceneObject(), hand) || !hand.TryGet(grabbing) || grabbing.Grabbed.IsNull()) return false;
    Engine::Bounds bounds;
    if (!Entities::Components::TryGetBounds(grabbing.Grabbed, bounds)) return false;

    const Engine::Vector3 extents = bounds.extents();
    // The ray starts at the centre of the bounds, so the half-height is added to reach maxDistance
    // below the bottom: 0.25 + 1 gives a length of 1.25. Triggers are included because marked ones
    // count as surfaces; the loop drops the others.
    const int count = Engine::Physics::RaycastNonAlloc(bounds.center(), Engine::Vector3::down(), std::span(_hits),
                                                       extents.y + _settings.maxDistance, _settings.raycastLayerMask,
                                                       Engine::QueryTriggerInteraction::Collide);
    if (count <= 0) return false;
    float bestDistance = std::numeric_limits<float>::max();
    const Engine::RaycastHit* best = nullptr;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
        if (hit.distance > bestDistance) continue;
        const Engine::Collider* collider = hit.collider();
        if (collider == nullptr) continue;
        if (collider->isTrigger() && collider->sceneObject().GetComponent<TriggerReceiveGrabDropShadow>() == nullptr) continue;
        // Updated after the filters, so an unmarked trigger above the floor doesn't hide the
        // floor.
        bestDistance = hit.distance;
        best = &hit;
    }
    // Hit distances run from the centre: with a half-height of 0.25, a hit at 1.0 leaves a gap of
    // 0.75 and passes a minimum of 0.5, while one at 0.6 leaves 0.35 and fails.
    if (best == nullptr || bestDistance - extents.y < _settings.minDistance) return false;

    point = best->point;
    const float largest = std::max({extents.x, extents.y, extents.z});
    radius = Engine::Mathf::Clamp(largest * _settings.radiusMultiplier, _settings.radiusRange.min, _settings.radiusRange.max);
    // The clamped radius also sets the lift: 0.2 with the default offsets raises the point by 0.2
    // * 0.8 + 0.02 = 0.18.
    point.y += radius * _settings.heightRadiusOffset + _settings.heightOffset;
    return true;
}

void DesktopGrabDropShadow::LateUpdate() {
    ShadowCaster& caster = *_shadowCaster;
    caster.SetShadowHeight(_settings.shadowHeight);
    caster.SetConeAngle(_settings.coneAngleOverride);

    Engine::Vector3 point;
    float radius = 0.0f;
    const bool active = CheckShouldBeActive(point, radius);
    if (active != _isActive) {
        _isActive = active;
        if (active) {
            // A new showing restarts the fade at 0 even if the last one was still fading out, and
            // the height snaps to the new surface instead of gliding from the old one.
            _yVelocity = 0.0f;
            _fadeIn = 0.0f;
            _smoothY = _targetY = point.y;
            caster.SetIsEnabled(true);
        }
    }

    const float dt = Common::VerrinTime::unscaledDeltaTime().Value;
    if (active) {
        if (_fadeIn < 1.0f) _fadeIn = std::clamp(_fadeIn + dt / _settings.fadeInDuration, 0.0f, 1.0f);
        _position = point;
        _targetY = point.y;
        _radius = radius;
        _smoothY = Engine::Mathf::SmoothDamp(_smoothY, point.y, _yVelocity, _settings.heightSmoothTime,
                                            std::numeric_limits<float>::infinity(), dt);
        _position.y = _smoothY;
    } else {
        // The caster stays enabled while it shrinks; the flag is cleared on the first inactive
        // frame that finds the fade already used up.
        if (_fadeIn <= 0.0f) {
            caster.SetIsEnabled(false);
            return;
        }
        _fadeIn -= dt / _settings.fadeOutDuration;
    }
    caster.SetPosition(_position);
    // _fadeIn can drop below 0 on the last fading frame, and the lower bound keeps the radius
    // positive then.
    caster.SetRadius(std::max(_radius * _fadeIn, MinShadowRadius));
}

} // namespace Verrin::Rendering
