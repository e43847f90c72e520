/*
 * Keeps one heard entity in memory until a timer runs out. OnEntityHeardSound fills _objectHeard
 * and sets the timer as sounds arrive, while UpdateSense only clears the entity once the time has
 * passed. _registeredOn records where the handler is subscribed, so that enabling, disabling and
 * destruction stay in balance.
 */
#include "packages/ai/senses/Hearing.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/ai/senses/PointsOfInterest.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::AI::SensorySystem::Hearing {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::IsCoopUserComponent;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

Hearing::Hearing() {
    // The function-local static registers the type with the first instance; later ones skip it.
    static const bool registered = (Engine::ComponentTypes::Register<Hearing>(), true);
    (void)registered;
}

// The subscription record is not copied: the handler is bound to the other object, and this one
// must subscribe for itself when enabled.
Hearing::Hearing(const Hearing& other)
    : BaseSense(other),
      Engine::IInjectableComponent(other),
      _hearingMultiplier(other._hearingMultiplier),
      _hearingMemoryCooldown(other._hearingMemoryCooldown) {}

// Also freed without its disable callback (an engine reset): it must not stay registered.
Hearing::~Hearing() { Unregister(); }

void Hearing::InjectMembers(Engine::DI::Injector& in) {
    in(_userEntity);
    in.Optional(_agentEntity);
}

void Hearing::OnEnable() {
    BaseSense::OnEnable();
    if (_agentEntity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _agentEntity);
    // A second enable without a disable between must not subscribe twice.
    if (_agentEntity.IsNull() || !_registeredOn.IsNull()) return;
    _registeredOn = _agentEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&Hearing::OnEntityHeardSound>(_registeredOn, this, 0);
}

void Hearing::OnDisable() {
    BaseSense::OnDisable();
    Unregister();
}

void Hearing::Unregister() noexcept {
    if (_registeredOn.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Hearing::OnEntityHeardSound>(_registeredOn, this);
    _registeredOn = Entity::Null;
}

Entity Hearing::CanHearUser(Entity /*user*/) const {
    // With a cooldown of 5, a sound heard at time 12 is held while time is below 17.
    return Common::VerrinTime::time() < _userHeardTimer ? _objectHeard : Entity::Null;
}

void Hearing::UpdateSense() {
    _objectHeard = CanHearUser(_userEntity == nullptr ? Entity::Null : _userEntity->User);
}

namespace {
bool IsPlayerCaused(Entity source) {
    if (source.IsOrIsCausedByUser() || source.Has<IsCoopUserComponent>()) return true;
    return source.GetRootSpawnedBy().Has<IsCoopUserComponent>();
}
} // namespace

void Hearing::OnEntityHeardSound(EntityHeardSoundEvent& heard, Entity /*target*/, Entity source) {
    // An expired memory still blocks new sounds until the next UpdateSense clears it.
    if (!_objectHeard.IsNull() || source.IsNull()) return;
    if (!IsPlayerCaused(source)) return;
    const float attenuation = heard.Range == 0.0f ? 0.0f : std::clamp(heard.Distance / heard.Range, 0.0f, 1.0f);
    const float perceived = _hearingMultiplier * heard.Loudness * (1.0f - attenuation);
    // With multiplier 1, loudness 1 and range 20, a sound at distance 10 is perceived as 0.5 and
    // counts; at 15 it is exactly 0.25 and is ignored.
    if (perceived <= HeardLoudness) return;

    _userHeardTimer = Common::VerrinTime::time() + _hearingMemoryCooldown;
    const Entity spawner = source.GetRootSpawnedBy();
    const Entity part = MostInterestingChild(spawner.GetRootParent());
    _objectHeard = part.IsNull() ? spawner : part;
}

} // namespace Verrin::AI::SensorySystem::Hearing
