/*
 * Derives a velocity from how far the transform moved between physics steps and supplies it to
 * readers of the entity's VelocityComponent. FixedUpdate writes _velocity and Override hands out
 * that stored value, so readers between two steps get the same answer.
 */
#include "game/concepts/physics-effects/ManualVelocity.h"

#include "engine/base/Delegate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Components::VelocityComponent;

// OnEnable depends on this lookup: with a null entity it installs no override.
void ManualVelocity::Awake() { Verrin::Entities::TryGetEntity(*this, _thisEntity); }

void ManualVelocity::Start() { _lastPos = transform().position(); }

void ManualVelocity::OnEnable() {
    if (_overriding || _thisEntity.IsNull()) return;
    _overriding = true;
    _thisEntity.AddOverride<VelocityComponent>(
        Engine::Delegate<void(VelocityComponent&)>::From<&ManualVelocity::Override>(this), 0);
}

void ManualVelocity::OnDisable() {
    if (!_overriding) return;
    _overriding = false;
    _thisEntity.RemoveOverride<VelocityComponent>(
        Engine::Delegate<void(VelocityComponent&)>::From<&ManualVelocity::Override>(this));
}

void ManualVelocity::FixedUpdate() {
    const Engine::Vector3 position = transform().position();
    const float step = Engine::Time::fixedDeltaTime();
    // Guards the division; with a zero step the last velocity stands. Moving 0.1 m in a 0.02 s
    // step gives 5 m/s.
    if (step > 0.0f) _velocity = (position - _lastPos) / step;
    _lastPos = position;
}

void ManualVelocity::Override(VelocityComponent& component) { component.SetVelocity(_velocity); }

} // namespace WildWeave
