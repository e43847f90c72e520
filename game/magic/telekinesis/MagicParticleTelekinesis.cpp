/*
 * Turns particle hits into hover marks through a single event subscription, which OnEnable opens
 * and OnDisable closes while _listening keeps the two paired. A hit passes a row of early returns
 * about the hand, the settings and the target, and then either announces the mark already there or
 * adds a new one.
 */
#include "game/magic/telekinesis/MagicParticleTelekinesis.h"

#include "engine/di/Injector.h"
#include "engine/input/InputDevices.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
bool MousePrimaryHeld() {
    const Engine::Mouse* mouse = Engine::Mouse::current();
    // With no mouse connected the button counts as not held, so only a closed hand can mark.
    return mouse != nullptr && mouse->button(Engine::MouseButton::Left).isPressed();
}
} // namespace

MagicParticleTelekinesis::~MagicParticleTelekinesis() { OnDisable(); }

void MagicParticleTelekinesis::InjectMembers(Engine::DI::Injector& in) { in.Optional(_wildWeave); }

void MagicParticleTelekinesis::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&MagicParticleTelekinesis::OnMagicParticleHitEntity>(this, 0);
}

void MagicParticleTelekinesis::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&MagicParticleTelekinesis::OnMagicParticleHitEntity>(this);
}

void MagicParticleTelekinesis::OnMagicParticleHitEntity(MagicParticleHitEntityEvent&, Entity target) {
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr || target.IsNull()) return;
    if (!wildWeave->LeftHandGrabbed() && !wildWeave->RightHandGrabbed() && !MousePrimaryHeld()) return;
    if (!wildWeave->IsUsingDefaultForcePushSettings()) return;
    // Immunity is looked up on the root, so hitting a child part of an immune object is refused
    // too.
    if (target.GetRootParent().Has<ImmuneToExplosionForceComponent>()) return;

    TelekinesisHoverComponent hover;
    if (target.TryGet(hover)) {
        // The stored mark is sent out unchanged; returning here also skips the body test, which
        // matters only for a first mark.
        target.ComponentChangedEvent(hover).Invoke();
        return;
    }
    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(target, body) && !body.isKinematic()) target.Add(TelekinesisHoverComponent{});
}

} // namespace WildWeave
