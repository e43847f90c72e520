/*
 * Turns explosion events into haptic kicks scaled by how near the blast was to the user's head.
 * Enabling subscribes OnExplosion to the entity event dispatch, and disabling or destroying the
 * component takes it off again. In between, an event is measured against the head's current
 * position, dropped when out of reach, and otherwise passed to the hand and head actions, either
 * of which may be unset.
 */
#include "game/haptics/ExplosiveHaptics.h"

#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

// Copies the actions and tuning but not `_userInfo`, so a copy ignores explosions until it is
// injected itself.
ExplosiveHaptics::ExplosiveHaptics(const ExplosiveHaptics& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _hapticActionExplosionHands(other._hapticActionExplosionHands),
      _hapticActionExplosionHead(other._hapticActionExplosionHead),
      _hapticsExplosionDistanceMultiplier(other._hapticsExplosionDistanceMultiplier),
      _hapticsExplosionForceMultiplier(other._hapticsExplosionForceMultiplier),
      _headHapticsFrequency(other._headHapticsFrequency) {}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ExplosiveHaptics::~ExplosiveHaptics() { OnDisable(); }

void ExplosiveHaptics::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void ExplosiveHaptics::OnEnable() { EntityEvents::SubscribeTo<&ExplosiveHaptics::OnExplosion>(this, 0); }

void ExplosiveHaptics::OnDisable() { EntityEvents::UnsubscribeFrom<&ExplosiveHaptics::OnExplosion>(this); }

void ExplosiveHaptics::OnExplosion(ExplosionEvent& explosionEvent) {
    const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    if (head == nullptr) return;
    const float distance = Engine::Vector3::Distance(head->Transform().position(), explosionEvent.ExplosionOrigin);
    const float reach = explosionEvent.ExplosionRadius * _hapticsExplosionDistanceMultiplier;
    // Negated so that a NaN distance or reach also returns. The edge itself counts: at distance 4
    // with reach 4 the actions run with hand amplitude 0, while distance 1 with force 1 gives
    // 0.75.
    if (!(distance <= reach)) return;
    const float amplitude =
        (1.0f - distance / reach) * (explosionEvent.ExplosionForce * _hapticsExplosionForceMultiplier);
    if (Verrin::Input::HapticActionSO* hands = _hapticActionExplosionHands.Get()) {
        hands->Execute(InputSource::LeftHand, amplitude);
        hands->Execute(InputSource::RightHand, amplitude);
    }
    if (Verrin::Input::HapticActionSO* headAction = _hapticActionExplosionHead.Get())
        headAction->Execute(InputSource::Head, _headHapticsFrequency);
}

} // namespace WildWeave
