/*
 * Runs a proximity mine through its stages: PinPulled allows sticking, the first valid collision
 * fixes the grenade in place, a safety routine arms it, and an enemy or user in clear view starts
 * the ticker. Armed grenades sit in one shared list, and a shared check tests one of them per
 * frame, so the cost of the sphere query and rays does not grow with their number. The flags
 * _canStuck, _safetyTimerOn, _isAttached, _canExplode and _hasBeenTriggered mark the stages.
 * Sounds, events and base calls may end in the grenade's destruction, so handles are tested after
 * them.
 */
#include "game/explosive/grenade/StickyGrenade.h"

#include <algorithm>

#include "engine/base/Delegate.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/coop/CoopComponents.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/explosive/grenade/GrenadeEvents.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/reach-assist/DisableReachAssistAttribute.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Explosive::ExplosiveTicker;

namespace {
void RegisterStickyGrenadeCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<StickyGrenade>(&StickyGrenade::CopyFields), true);
    (void)registered;
}

// The armed grenades and the round robin over them; touched only from frame callbacks.
struct ArmedGrenades {
    // Holds handles, so a destroyed grenade leaves an empty entry until the next clean-up, not a
    // dangling pointer.
    std::vector<Engine::Handle<StickyGrenade>> grenades;
    // Frame of the last check made; -1 means none yet.
    int32_t lastFrame = -1;
    // Entry to check next. It may lie past the end after removals; SharedProximityCheck puts it
    // back in range.
    std::size_t index = 0;
};
ArmedGrenades& Armed() {
    static ArmedGrenades armed; // main thread only
    return armed;
}

// A missing asset plays nothing and leaves kept as it was. A caller passes kept when it has to
// stop the sound later.
void PlayAt(const Engine::Handle<Verrin::Audio::AudioAsset>& asset, Engine::Vector3 position, AudioEntity* kept = nullptr) {
    Verrin::Audio::AudioAsset* audio = asset.Get();
    if (audio == nullptr) return;
    const AudioEntity sound = AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Entity::Null);
    if (kept != nullptr) *kept = sound;
}
} // namespace

StickyGrenade::StickyGrenade() { RegisterStickyGrenadeCopy(); }

// Also freed without its disable callback (an engine reset): it must leave the shared list and hooks.
StickyGrenade::~StickyGrenade() { StickyGrenade::OnDisable(); }

void StickyGrenade::CopyFields(const StickyGrenade& from, StickyGrenade& to) {
    Grenade::CopyFields(from, to);
    to._stickyGrenadeActivationSound = from._stickyGrenadeActivationSound;
    to._stickyGrenadeSafetyTimerSound = from._stickyGrenadeSafetyTimerSound;
    to._stickSound = from._stickSound;
    to._blinkTimeBetween = from._blinkTimeBetween;
    to._layersThatBlockRaycast = from._layersThatBlockRaycast;
    to._safetyTimer = from._safetyTimer;
    to._materialBlink = from._materialBlink;
}

void StickyGrenade::OnAfterClone(const Engine::ComponentRemap& remap) {
    Grenade::OnAfterClone(remap);
    // The three sounds are shared assets and need no remapping; the blink component belongs to the
    // clone's own hierarchy.
    _materialBlink = remap.Map(_materialBlink.Get());
}

std::size_t StickyGrenade::ArmedCount() {
    auto& grenades = Armed().grenades;
    // Empty entries are not counted, since they can remain in the list between clean-ups.
    return static_cast<std::size_t>(std::count_if(grenades.begin(), grenades.end(), [](const auto& g) { return g.Get() != nullptr; }));
}

void StickyGrenade::OnEnable() {
    Grenade::OnEnable();
    _animator = GetComponent<Engine::Animator>();
    _source = GetComponent<Engine::AudioSource>();
    // _endTicker remembers the ticker hooked, which both prevents a second hook and tells
    // OnDisable where to remove it.
    if (ExplosiveTicker* ticker = _explosiveTicker.Get(); ticker != nullptr && _endTicker.Get() == nullptr) {
        _endTicker = ticker;
        ticker->TickEndBeforeDelay.Add(Engine::Action::From<&StickyGrenade::OnTickEndBeforeDelay>(this));
    }
    // Each enabled grenade hooks the shared check, armed or not, so it keeps running whichever of
    // them is disabled first.
    if (!_checksProximity) {
        _checksProximity = true;
        Verrin::Common::CustomPhysicsUpdate::Update().Add(Engine::Action::From<&StickyGrenade::OnSharedProximityCheck>(this));
    }
}

// Also called by the destructor, possibly after a normal disable, so each step clears what it
// released and finds nothing to do the second time.
void StickyGrenade::OnDisable() {
    Grenade::OnDisable();
    if (Engine::FixedJoint* joint = _joint.Get()) Engine::Object::Destroy(joint);
    _joint = nullptr;
    if (_tempSoundEntity.IsValid()) _tempSoundEntity.Stop();
    _tempSoundEntity = AudioEntity();
    // Stopping the routine keeps a grenade disabled during its safety time from being armed later.
    if (_activationRoutine) StopRoutine(_activationRoutine);
    _activationRoutine = nullptr;
    LeaveArmed();
    if (ExplosiveTicker* ticker = _endTicker.Get())
        ticker->TickEndBeforeDelay.Remove(Engine::Action::From<&StickyGrenade::OnTickEndBeforeDelay>(this));
    _endTicker = nullptr;
    if (_checksProximity) {
        _checksProximity = false;
        Verrin::Common::CustomPhysicsUpdate::Update().Remove(Engine::Action::From<&StickyGrenade::OnSharedProximityCheck>(this));
    }
}

void StickyGrenade::LeaveArmed() {
    auto& grenades = Armed().grenades;
    const Engine::Handle<StickyGrenade> self(this);
    // Drops this grenade and any destroyed ones. The shared index is not adjusted here.
    std::erase_if(grenades, [&](const Engine::Handle<StickyGrenade>& g) { return g == self || g.Get() == nullptr; });
}

// The base version is not called: in this class the ticker is started by CheckProximity, not by
// the pin.
void StickyGrenade::PinPulled() {
    const Engine::Handle<StickyGrenade> self(this);
    // A local copy, so the second event can still be raised if a listener of the first destroys
    // the grenade.
    const Entity entity = _entity;
    if (!entity.IsNull()) {
        entity.Event(GrenadePinPulledEvent{}).Invoke();
        entity.Event(Verrin::Entities::Events::EntityTransformHierarchyChangedEvent{}).Invoke();
    }
    if (self.Get() == nullptr) return;
    if (auto* health = sceneObject().GetComponent<EntityHealthBehavior>()) health->SetEnabled(true);
    // From here on OnCollisionEnter may attach the grenade.
    _canStuck = true;
    if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    if (Engine::AudioSource* source = _source.Get()) source->Play();
}

void StickyGrenade::OnCollisionEnter(const Engine::Collision& collision) {
    // Sticks only with the pin out and only once: each of the other three flags marks a grenade
    // that is already fixed or armed.
    if (!_canStuck || _canExplode || _safetyTimerOn || _isAttached) return;
    Engine::Collider* other = collision.collider();
    if (other == nullptr || collision.contactCount() == 0) return;
    Entity otherEntity;
    // Anything belonging to the user is refused, so the grenade does not stick to the hand that
    // throws it.
    if (Verrin::Entities::TryGetEntity(*other, otherEntity) && otherEntity.IsPartOfUser()) return;

    Engine::SceneObject& attachedTo = collision.sceneObject() != nullptr ? *collision.sceneObject() : other->sceneObject();
    // Remembered for Update, which sets the grenade off when this object is deactivated.
    _objectAttachedTo = &attachedTo;
    // The grenade is about to be moved onto the contact point, where the two colliders overlap;
    // unless the pair is ignored, the solver would push them apart against the joint.
    if (Engine::Collider* own = _collider.Get()) Engine::Physics::IgnoreCollision(other, own, true);
    const Engine::Vector3 point = collision.GetContact(0).point;
    transform().SetPosition(point);
    // Transform and body are both moved, so the joint is created with the two in agreement.
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetPosition(point);
    Engine::FixedJoint* joint = sceneObject().AddComponent<Engine::FixedJoint>();
    _joint = joint;
    // A rigid body or an articulation link carries the grenade along. With neither, the joint has
    // no connected body and holds the grenade to the world.
    if (Engine::RigidBody* body = collision.rigidbody())
        joint->SetConnectedBody(body);
    else if (Engine::ArticulationBody* link = collision.articulationBody())
        joint->SetConnectedArticulationBody(link);
    joint->SetConnectedAnchor(point);
    // Set before the sound is played and before any other outside call, so a further collision
    // already finds the grenade attached.
    _safetyTimerOn = true;
    _isAttached = true;
    const Engine::Handle<StickyGrenade> self(this);
    PlayAt(_stickSound, transform().position());
    if (self.Get() == nullptr) return;
    // Once stuck, it can no longer be grabbed.
    if (auto* grabbable = _grabbable.Get()) grabbable->SetEnabled(false);
    if (GetComponent<Verrin::ReachAssist::DisableReachAssistAttribute>() == nullptr)
        sceneObject().AddComponent<Verrin::ReachAssist::DisableReachAssistAttribute>();
    if (!_entity.IsNull() && !_entity.Has<Verrin::WildWeave::Coop::NotCoopAimSelectableComponent>())
        _entity.Add(Verrin::WildWeave::Coop::NotCoopAimSelectableComponent{});
    // Kept so that OnDisable can stop it.
    _activationRoutine = StartRoutine(SafetyTimerRoutine(self));
}

// Arms the grenade SafetySoundDelay plus _safetyTimer seconds after it sticks. The grenade may
// vanish during each wait, so the pointer is fetched again from the handle after it.
Engine::Routine StickyGrenade::SafetyTimerRoutine(Engine::Handle<StickyGrenade> self) {
    co_yield Engine::WaitForSeconds{SafetySoundDelay};
    StickyGrenade* grenade = self.Get();
    if (grenade == nullptr) co_return;
    // The sound entity is stored in the grenade so that OnDisable can cut it off.
    PlayAt(grenade->_stickyGrenadeSafetyTimerSound, grenade->transform().position(), &grenade->_tempSoundEntity);
    if ((grenade = self.Get()) == nullptr) co_return;
    // Runs beside this routine during the wait below and ends by itself once _canExplode is set.
    grenade->StartRoutine(SafetyBlinkRoutine(self));
    co_yield Engine::WaitForSeconds{grenade->_safetyTimer};
    if ((grenade = self.Get()) == nullptr) co_return;
    // Ends the safety blinking, starts the slower idle blink in Update and lets the shared check
    // act on this grenade. _safetyTimerOn can drop now because _canExplode takes over in the
    // collision guard.
    grenade->_canExplode = true;
    grenade->_safetyTimerOn = false;
    Armed().grenades.push_back(self);
}

Engine::Routine StickyGrenade::SafetyBlinkRoutine(Engine::Handle<StickyGrenade> self) {
    // The handle is read anew each round, so the loop ends if the grenade is destroyed during the
    // wait.
    while (StickyGrenade* grenade = self.Get()) {
        if (grenade->_canExplode) co_return;
        if (MaterialBlink* blink = grenade->_materialBlink.Get()) blink->Blink();
        grenade->FlashLight(SafetyFlashIntensity, true);
        co_yield Engine::WaitForSeconds{SafetyBlinkInterval};
    }
}

void StickyGrenade::FlashLight(float intensity, bool andBack) {
    Engine::Light* light = _light.Get();
    if (light == nullptr) return;
    // Ends the previous flash of this light, found by the target set below, so two sequences do
    // not fight over the intensity.
    Engine::TweenManager::Kill(light);
    Engine::Sequence flash = Engine::Tweens::CreateSequence();
    flash.Append(Engine::Tweens::LightIntensity(*light, intensity, FlashHalfDuration).SetEase(Engine::Ease::OutQuad));
    // With andBack the light fades to 0 again; without it the light stays at the given intensity.
    if (andBack) flash.Append(Engine::Tweens::LightIntensity(*light, 0.0f, FlashHalfDuration).SetEase(Engine::Ease::OutQuad));
    flash.SetTarget(light);
}

void StickyGrenade::Update() {
    const Engine::Handle<StickyGrenade> self(this);
    // Idle blinking of an armed grenade. It stops once the grenade is triggered, when the ticker
    // has been started.
    if (_canExplode && !_hasBeenTriggered) {
        _timer += Engine::Time::deltaTime();
        if (_timer >= _blinkTimeBetween) {
            // Any overshoot is dropped, not carried over: with an interval of 1.0, a timer at 1.02
            // restarts from 0.
            _timer = 0.0f;
            ExplosiveTickerOnTick();
            if (self.Get() == nullptr) return;
            if (MaterialBlink* blink = _materialBlink.Get()) blink->Blink();
        }
    }
    // Needs no arming, so this also applies during the safety time. A destroyed object reads as
    // null and does not set the grenade off here; only a deactivated one does.
    if (_isAttached && !_hasExploded) {
        const Engine::SceneObject* attachedTo = _objectAttachedTo.Get();
        if (attachedTo != nullptr && !attachedTo->activeInHierarchy()) Explode();
    }
}

void StickyGrenade::SharedProximityCheck() {
    ArmedGrenades& armed = Armed();
    const int32_t frame = Engine::Time::frameCount();
    // Once per frame, whichever grenade's entry runs first. A frame count below the last one is a new
    // clock (an engine reset), not a frame already checked.
    if (armed.lastFrame == frame) return;
    std::erase_if(armed.grenades, [](const Engine::Handle<StickyGrenade>& g) { return g.Get() == nullptr; });
    // Leaves lastFrame alone, so a grenade armed later in the same frame can still be checked in
    // it.
    if (armed.grenades.empty()) return;
    if (armed.index >= armed.grenades.size()) armed.index = 0;
    // Handle, index and frame are settled before the check, because starting the ticker may run
    // code that changes the list.
    const Engine::Handle<StickyGrenade> checked = armed.grenades[armed.index];
    // With three armed grenades the index goes 0, 1, 2, 0, so each is checked on every third
    // frame.
    armed.index = armed.index + 1 >= armed.grenades.size() ? 0 : armed.index + 1;
    armed.lastFrame = frame;
    if (StickyGrenade* grenade = checked.Get(); grenade != nullptr && grenade->_canExplode) grenade->CheckProximity();
}

// Looks for an enemy or user within ProximityRadius whose line from the grenade is not blocked,
// and starts the ticker if there is one.
void StickyGrenade::CheckProximity() {
    if (_hasExploded) return;
    const Engine::Handle<StickyGrenade> self(this);
    const Engine::Vector3 from = transform().position();
    const int32_t blocking = _layersThatBlockRaycast.value;
    bool seen = false;
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(from, ProximityRadius);
    try {
        for (Entity entity : inside) {
            if (!entity.Has<EnemyComponent>() && !entity.IsPartOfUser()) continue;
            Engine::Vector3 to;
            Verrin::Common::PhysicsBody body;
            Engine::Transform* targetTransform = nullptr;
            // The physics body gives the position when there is one, else the transform; an entity
            // with neither is passed over.
            if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body))
                to = body.position();
            else if (Verrin::Entities::Components::TryGetTransform(entity, targetTransform))
                to = targetTransform->position();
            else
                continue;
            const Engine::Vector3 toTarget = to - from;
            const float distance = toTarget.magnitude();
            Engine::RaycastHit hit;
            // A target exactly at the grenade's position skips the ray, which also avoids dividing
            // by zero, and counts as seen. A target 3 m away along x gives the direction (1, 0, 0)
            // and a ray of length 3.
            if (distance > 0.0f && Engine::Physics::Raycast(from, toTarget / distance, hit, distance)) {
                const Engine::Collider* collider = hit.collider();
                // Only a hit on a blocking layer hides the target; a hit on another layer, such as
                // the target's own collider, counts as clear.
                if (collider != nullptr && Engine::LayerMask(blocking).Contains(collider->sceneObject().layer())) continue;
            }
            seen = true;
        }
    } catch (...) {
        // The query is closed on this path too, before the exception goes on.
        inside.Dispose();
        throw;
    }
    inside.Dispose();
    if (!seen || self.Get() == nullptr) return;
    // Started only after the query is closed, so whatever the ticker sets off does not run inside
    // it.
    if (ExplosiveTicker* ticker = _explosiveTicker.Get()) ticker->StartTicking();
    _hasBeenTriggered = true;
}

// Hooked to the ticker in OnEnable. Blink colour and light are left on, unlike the earlier flashes
// that fade back.
void StickyGrenade::OnTickEndBeforeDelay() {
    const Engine::Handle<StickyGrenade> self(this);
    PlayAt(_stickyGrenadeActivationSound, transform().position());
    if (self.Get() == nullptr) return;
    if (MaterialBlink* blink = _materialBlink.Get()) blink->SetToBlinkColor();
    FlashLight(FlashIntensity, false);
}

} // namespace WildWeave
