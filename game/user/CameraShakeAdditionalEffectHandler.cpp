/*
 * Turns shake requests into one intensity report per frame. OnCameraShake, bound from OnEnable to
 * OnDisable, only fills the list; Update reads it, reports and ages it. Disabling does not clear
 * the list, so leftover shakes continue from their timers once the component is enabled again.
 */
#include "game/user/CameraShakeAdditionalEffectHandler.h"

#include "engine/scene/Time.h"
#include "game/user/CameraShakeAdditionalEffectEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEvents;
using ShakeHandler = Engine::Delegate<void(CameraShakeEvent&)>;

void CameraShakeAdditionalEffectHandler::OnEnable() {
    EntityEvents::Implement<CameraShakeEvent>(ShakeHandler::From<&CameraShakeAdditionalEffectHandler::OnCameraShake>(this), 0);
}

void CameraShakeAdditionalEffectHandler::OnDisable() {
    EntityEvents::Unimplement<CameraShakeEvent>(ShakeHandler::From<&CameraShakeAdditionalEffectHandler::OnCameraShake>(this));
}

void CameraShakeAdditionalEffectHandler::OnCameraShake(CameraShakeEvent& entityEvent) {
    _activeShakeEffects.Add(entityEvent.CameraShakeEffectSettings);
}

void CameraShakeAdditionalEffectHandler::Update() {
    if (_activeShakeEffects.Empty()) return;
    // Reported before ageing, so a new shake is first seen at timer 0. Once the list is empty no
    // further event goes out, not even one with 0.
    EntityEvents::Invoke(CameraShakeAdditionalEffectEvent{_activeShakeEffects.CombinedIntensity()});
    _activeShakeEffects.Age(Engine::Time::deltaTime());
}

} // namespace Verrin::WildWeave::User
