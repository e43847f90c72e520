/*
 * Builds up a lightning charge on the user's entity and spends it on thrown bolts. Update turns
 * the detected gesture, or a charge begun on desktop, into a charge delta; AddCharge clamps,
 * stores and announces it, and the result decides whether the hand effects, crackle and haptics
 * run. Throw events enter through OnThrown or OnDesktopThrown and lead through ThrowLightning to
 * an aim assist and a spawned bolt. The other events fill or drain the charge through the same
 * AddCharge. OnEnable needs _userEntities to be set before it listens to anything, and OnDisable
 * undoes what it set up.
 */
#include "game/magic/lightning/WildWeaveLightning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/charge/ChargedSpell.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

using Verrin::Common::RayData;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// Zero is allowed, while negative, infinite and NaN values throw. The setters assign only what
// this returns, so a refused value leaves the old one in place.
float CheckedTime(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(
            name, std::string("The lightning's ") + name + " is a finite time of at least 0 (got " + std::to_string(value) + ").");
    return value;
}

float CheckedCharge(float value, const char* name) {
    // The range test is negated on purpose of NaN: a comparison with NaN is false, so NaN fails
    // the inner test and throws like 1.5 or -0.1 would.
    if (!(value >= 0.0f && value <= 1.0f))
        throw Engine::ArgumentOutOfRangeException(
            name, std::string("The lightning's ") + name + " is a charge from 0 to 1 (got " + std::to_string(value) + ").");
    return value;
}

// Turns a layer number into its bit in a query mask: layer 3 gives 8. Masks for several layers are
// joined with a bitwise or.
int32_t Mask(int32_t layer) { return 1 << layer; }

} // namespace

// An engine reset frees the component without its disable callback: only the listeners and the
// rival graphs' key go then, the objects and entities are the reset's to free.
WildWeaveLightning::~WildWeaveLightning() {
    Unsubscribe();
    SetDetected(false);
}

// Editor data -------------------------------------------------------------------------------------

void WildWeaveLightning::SetBehaviorGraphsToDisable(const std::vector<Verrin::Gestures::BehaviorGraph*>& graphs) {
    _behaviorGraphsToDisable.assign(graphs.begin(), graphs.end());
}
void WildWeaveLightning::SetChargeDuration(float seconds) { _chargeDuration = CheckedTime(seconds, "charge duration"); }
void WildWeaveLightning::SetDischargeDuration(float seconds) {
    _dischargeDuration = CheckedTime(seconds, "discharge duration");
}
void WildWeaveLightning::SetMinCharge(float charge) { _minCharge = CheckedCharge(charge, "minimum charge"); }
void WildWeaveLightning::SetDischargePerThrow(float charge) {
    _dischargePerThrow = CheckedCharge(charge, "discharge per throw");
}
void WildWeaveLightning::SetThrowCooldown(float seconds) { _throwCooldown = CheckedTime(seconds, "throw cooldown"); }
void WildWeaveLightning::SetMinParticleCount(int32_t count) {
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException(
            "count", "The lightning needs no negative number of particles (got " + std::to_string(count) + ").");
    _minParticleCount = count;
}

// Lifecycle ---------------------------------------------------------------------------------------

void WildWeaveLightning::OnEnable() {
    // Without user entities nothing is marked as listening, so a later call can still do the
    // set-up; a second call after success returns here and adds no second crackle object.
    if (_listening || _userEntities == nullptr) return;
    _listening = true;
    // The entity is remembered because unsubscribing must name the one subscribed to, even if
    // _userEntities has come to hold another user by then.
    _listeningEntity = _userEntities->User;
    // Both throw listeners take their place from MagicThrowListenerOrder, because OnThrown
    // consumes the event and so its order among the throw listeners matters. The other listeners
    // use order 0.
    Ext::SubscribeTo<&WildWeaveLightning::OnThrown>(_listeningEntity, this, MagicThrowListenerOrder::Lightning);
    Ext::SubscribeTo<&WildWeaveLightning::OnDesktopThrown>(_listeningEntity, this, MagicThrowListenerOrder::Lightning);
    Ext::SubscribeTo<&WildWeaveLightning::OnSpellStarted>(_listeningEntity, this, 0);
    Ext::SubscribeTo<&WildWeaveLightning::OnChargingSpellAdded>(_listeningEntity, this, 0);
    EntityEvents::SubscribeTo<&WildWeaveLightning::OnPowerVoiceEvent>(this, 0);
    EntityEvents::SubscribeTo<&WildWeaveLightning::OnClearMagic>(this, 0);
    ListenToPause();

    Engine::SceneObject* userObject = Verrin::Entities::Components::GetGameObject(_listeningEntity);
    // The crackle gets its own object under the user's, or at the scene root when the user has
    // none. It is created silent; SetIsPlaying starts it. Clip and mixer group are read only here,
    // so a change to those fields shows after the next enable.
    Engine::SceneObject* crackle =
        Engine::SceneObject::Create("Lightning Crackle", userObject != nullptr ? &userObject->transform() : nullptr);
    auto* source = crackle->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetMinDistance(0.0f);
    source->SetMaxDistance(CrackleMaxDistance);
    source->SetOutputAudioMixerGroup(_sfxMixerGroup.Get());
    source->SetClip(_electricLoop.Get());
    _sourceGameObject = crackle;
    _source = source;
}

void WildWeaveLightning::OnDisable() {
    // Tested before Unsubscribe, which clears the flag. A component that never managed to
    // subscribe has no crackle or effect to take down.
    if (!_listening) return;
    Unsubscribe();
    // Takes this component's key off the rival graphs; otherwise they would stay held back by a
    // component that no longer updates.
    SetDetected(false);
    StopLightningEffects();
    // StopLightningEffects does not touch this flag. Left true, it would make SetIsPlaying(true)
    // return early after the next enable, and no effect would start.
    _isPlaying = false;
    if (Engine::SceneObject* crackle = _sourceGameObject.Get()) Engine::Object::Destroy(crackle);
    _sourceGameObject = nullptr;
    _source = nullptr;
}

// Shared by OnDisable and the destructor, and harmless to repeat because of the flag. Each
// subscription made in OnEnable needs its counterpart here, or an event could call into a freed
// component.
void WildWeaveLightning::Unsubscribe() {
    if (!_listening) return;
    _listening = false;
    Ext::UnsubscribeFrom<&WildWeaveLightning::OnThrown>(_listeningEntity, this);
    Ext::UnsubscribeFrom<&WildWeaveLightning::OnDesktopThrown>(_listeningEntity, this);
    Ext::UnsubscribeFrom<&WildWeaveLightning::OnSpellStarted>(_listeningEntity, this);
    Ext::UnsubscribeFrom<&WildWeaveLightning::OnChargingSpellAdded>(_listeningEntity, this);
    EntityEvents::UnsubscribeFrom<&WildWeaveLightning::OnPowerVoiceEvent>(this);
    EntityEvents::UnsubscribeFrom<&WildWeaveLightning::OnClearMagic>(this);
    StopListeningToPause();
}

// Per frame ---------------------------------------------------------------------------------------

void WildWeaveLightning::Update() {
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    // With any of these gone the whole frame is skipped: the charge neither grows nor drains, and
    // the last detected state stands.
    if (wildWeave == nullptr || _userEntities == nullptr || _userHistory == nullptr || _userInfo == nullptr) return;

    // The gesture is judged on the particle count of both hands, the required minimum, the graph
    // and the current user frame.
    const bool detected = ChargedSpell::IsGestureDetected(wildWeave->ParticleCountBoth(), _minParticleCount,
                                                          _behaviorGraph.Get(), _userHistory->GetFrame(0.0f));
    SetDetected(detected);

    const float deltaTime = VerrinTime::deltaTime().Value;
    const bool charging = detected || _desktopActivatedCharge;
    // The last duration given is the discharge one only while the effects play; below that
    // threshold the charge duration stands in for it. The charge used afterwards is the clamped
    // one AddCharge returns, not the raw sum.
    const float charge = AddCharge(ChargedSpell::ChargeDelta(charging, deltaTime, _chargeDuration,
                                                             _isPlaying ? _dischargeDuration : _chargeDuration))
                             .Charge;
    // Strictly above the minimum: with _minCharge 0.2, a charge of exactly 0.2 plays nothing,
    // though OnThrown already accepts it.
    SetIsPlaying(charge > _minCharge);
    if (_isPlaying) UpdateEffects(charge);
}

void WildWeaveLightning::SetDetected(bool detected) {
    // Acts on changes only, so each graph gets the key once when detection begins and loses it
    // once when it ends, however many frames lie between.
    if (detected == _wasDetected) return;
    _wasDetected = detected;
    // The key is built from this component, so adding and removing use the same one and requests
    // by other components are left alone.
    const Verrin::Entities::ObjectKey key(this);
    for (const Engine::Handle<Verrin::Gestures::BehaviorGraph>& handle : _behaviorGraphsToDisable) {
        Verrin::Gestures::BehaviorGraph* graph = handle.Get();
        if (graph == nullptr) continue;
        if (detected)
            graph->AddWantToDisable(key);
        else
            graph->RemoveWantToDisable(key);
    }
}

void WildWeaveLightning::UpdateEffects(float charge) {
    if (Engine::AudioSource* source = _source.Get(); source != nullptr && source->isPlaying()) {
        // Pitch rises twice as fast as the charge and is capped: 0.5 gives 1.0, while 0.75 and
        // above give 1.5. Volume keeps growing up to a full charge.
        source->SetPitch(std::clamp(charge * 2.0f, 0.0f, 1.5f));
        source->SetVolume(_loopVolume * charge);
    }
    // The effect is moved every frame, since it is parented to this component and not to the hands
    // it should follow.
    if (Engine::SceneObject* effect = Verrin::Entities::Components::GetGameObject(_lightningEffect))
        effect->transform().SetPosition(EffectPoint());
    if (Engine::ParticleSystem* system = _lightningParticleSystem.Get())
        system->emission().rateOverTime = Engine::MinMaxCurve(charge * _emissionMagnitude);
    if (Engine::Light* light = _flashingLight.Get())
        light->SetIntensity(charge * _lightIntensity * std::sin(Engine::Time::time() * _lightFlashSpeed));
}

// In VR the point lies halfway between the hands: hands at x -0.2 and 0.2 give x 0. With no left
// hand it falls on the right one, outside VR on the right palm, and with no right hand on this
// component. It reads _userInfo unchecked and relies on Update having tested it.
Engine::Vector3 WildWeaveLightning::EffectPoint() const {
    const Verrin::Scene::User::IUserHand* left = _userInfo->LeftHand();
    const Verrin::Scene::User::IUserHand* right = _userInfo->RightHand();
    if (right == nullptr) return transform().position();
    if (!IsVR()) return right->Palm().position();
    if (left == nullptr) return right->Transform().position();
    return Engine::Vector3::Lerp(left->Transform().position(), right->Transform().position(), 0.5f);
}

float WildWeaveLightning::UserScale() const { return IsVR() ? _userInfo->Scale() : 1.0f; }

void WildWeaveLightning::SetIsPlaying(bool value) {
    // Update calls this every frame; without the early return a new effect entity would be spawned
    // each time.
    if (value == _isPlaying) return;
    _isPlaying = value;
    if (!value) {
        StopLightningEffects();
        return;
    }
    if (_LightningHandsEffectPrefab) {
        _lightningEffect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_LightningHandsEffectPrefab)
                               .WithParent(&transform())
                               .WithLocalScale(1.0f)
                               .SpawnedBy(User());
        if (const Engine::SceneObject* effect = Verrin::Entities::Components::GetGameObject(_lightningEffect)) {
            // The prefab's child order matters: child 0 is searched for the particle system and
            // child 1 for the light. A missing child or component leaves its handle empty, and
            // UpdateEffects then skips that part.
            const Engine::Transform& root = effect->transform();
            if (root.childCount() > 0)
                _lightningParticleSystem = root.GetChild(0).sceneObject().GetComponent<Engine::ParticleSystem>();
            if (root.childCount() > 1) _flashingLight = root.GetChild(1).sceneObject().GetComponent<Engine::Light>();
        }
    }
    Engine::AudioSource* source = _source.Get();
    // The charge haptic starts together with the sound, so a source already playing does not
    // trigger it again.
    if (source != nullptr && !source->isPlaying()) {
        source->Play();
        PlayHaptic(_chargeHaptic);
    }
}

// Can be called when nothing is playing, since each part is checked first. The entity may have
// been destroyed elsewhere, hence the IsDestroyed test before destroying it, and the reference is
// cleared either way.
void WildWeaveLightning::StopLightningEffects() {
    if (Engine::AudioSource* source = _source.Get()) source->Stop();
    StopHaptic(_chargeHaptic);
    if (_lightningEffect != Entity::Null) {
        if (!_lightningEffect.IsDestroyed()) _lightningEffect.Destroy();
        _lightningEffect = Entity::Null;
    }
    _lightningParticleSystem = nullptr;
    _flashingLight = nullptr;
}

// The charge --------------------------------------------------------------------------------------

LightningChargeComponent& WildWeaveLightning::GetCharge() {
    if (_userEntities == nullptr)
        throw Engine::InvalidOperationException("The lightning has no user entity to keep its charge on.");
    return _userEntities->User.GetOrAdd<LightningChargeComponent>();
}

LightningChargeComponent& WildWeaveLightning::AddCharge(float delta) {
    LightningChargeComponent& component = GetCharge();
    const float previous = component.Charge;
    component.Charge = std::clamp(previous + delta, 0.0f, 1.0f);
    if (!Engine::Mathf::Approximately(previous, component.Charge)) {
        // The event carries a copy, and the component is fetched again for the return value,
        // because listeners run inside Invoke and may change the charge themselves.
        const LightningChargeComponent changed = component;
        _userEntities->User.ComponentChangedEvent(changed).Invoke();
    }
    return GetCharge();
}

// Casting -----------------------------------------------------------------------------------------

void WildWeaveLightning::ThrowLightning(const RayData& ray) {
    const Entity user = User();
    // The cast is announced before the charge drops, so its listeners still see the charge the
    // throw was made with.
    user.Event(WildWeaveCastEvent{WildWeavePower::Lightning}).Invoke();
    AddCharge(-_dischargePerThrow);
    if (WildWeaveBehavior* wildWeave = _wildWeave.Get()) wildWeave->ClearSimulatedParticles();

    const bool vr = IsVR();
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    Engine::Vector3 origin = ray.Origin.AsVector3();
    Engine::Vector3 direction = ray.Direction.AsVector3();
    if (!vr && head != nullptr) {
        const Verrin::Common::ITransform& headTransform = head->Transform();
        // Outside VR the start is shifted to the right of the head's view and back by the same
        // amount. The direction is then recomputed towards a point straight ahead of the head, so
        // the bolt converges on the view. With the ray starting at the head, a shift of 0.5 and an
        // aim distance of 10, it runs 0.5 to the left over 10.5 forward.
        origin = origin + headTransform.right() * DesktopOriginOffset - headTransform.forward() * DesktopOriginOffset;
        const Engine::Vector3 toAim = headTransform.position() + headTransform.forward() * DesktopAimDistance - origin;
        const float distance = toAim.magnitude();
        // Guards the division when the aim point falls on the origin; the zero vector is handled
        // again where the rotation is made.
        direction = distance > 0.00001f ? toAim / distance : Engine::Vector3::zero();
    }
    // The platform, not IsVR, picks the assist. Either one may return a vector that is not of unit
    // length, which is fine here because only the rotation is taken from it.
    direction = _fullAimAssistPlatformMask.Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform())
                    ? AimAssist(origin, direction)
                    : DesktopAimAssist(origin, direction, origin);

    if (_LightningPrefab) {
        const Engine::Quaternion rotation = direction.sqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(direction)
                                                                            : Engine::Quaternion::identity();
        const Entity bolt = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_LightningPrefab)
                                .WithPosition(origin)
                                .WithRotation(rotation)
                                .WithLocalScale(vr ? UserScale() : 1.0f)
                                .SpawnedBy(user);
        // The bolt is not kept in a member, so its end is arranged right at the spawn.
        bolt.DelayedDestroy(BoltLifetime, true);
    }
    // The sounds use the thrown ray's own origin, not the shifted desktop one.
    PlayAt(_lightningThrownAudios.Get(), ray.Origin.AsVector3());
    PlayAt(_lightningThrownAudiosExtra.Get(), ray.Origin.AsVector3());
}

Engine::Vector3 WildWeaveLightning::AimAssist(Engine::Vector3 origin, Engine::Vector3 direction) {
    const int32_t count = Verrin::Common::VerrinPhysics::OverlapCone(
        origin, direction, AimAssistDistance, AimAssistAngle, std::span<Engine::Collider*>(_colliders), Mask(EnemyLayer),
        Engine::QueryTriggerInteraction::UseGlobal);
    // An empty cone leaves the direction alone in VR and falls back to a plain raycast elsewhere.
    if (count <= 0) return IsVR() ? direction : DesktopAimAssist(origin, direction, origin);

    // The nearest candidate with a body and an entity, whatever order the query found them in.
    Engine::Collider* chosen = nullptr;
    float chosenDistance = Engine::Mathf::Infinity;
    for (int32_t i = 0; i < count; ++i) {
        Engine::Collider* candidate = _colliders[static_cast<std::size_t>(i)];
        if (candidate == nullptr) continue;
        const float distance = Engine::Vector3::Distance(origin, candidate->transform().position());
        // The cheap distance test comes before the body and entity lookups. At equal distance the
        // earlier candidate stays.
        if (distance >= chosenDistance) continue;
        Verrin::Common::PhysicsBody body;
        Entity entity;
        if (!Verrin::Common::TryGetAttachedPhysicsBody(*candidate, body) || !Verrin::Entities::TryGetEntity(*candidate, entity))
            continue;
        chosen = candidate;
        chosenDistance = distance;
    }
    // The buffer is a member reused by each throw; clearing it leaves no pointers to colliders
    // that may be destroyed before the next one.
    _colliders.fill(nullptr);
    if (chosen == nullptr) return direction;

    Entity entity;
    HealthComponent health;
    // A target with no health left gets no assist, and the next nearest is not tried. One without
    // a health component still counts as a target.
    if (Verrin::Entities::TryGetEntity(*chosen, entity) && entity.TryGet(health) && health.Current() <= 0.0f) return direction;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Common::TryGetPhysicsBodyInParent(*chosen, body)) return direction;
    const Engine::Vector3 target = body.position();
    // A wall between the origin and the target's body cancels the assist, so the bolt is not
    // turned towards something behind it.
    if (Engine::Physics::Linecast(origin, target, Mask(WallLayer))) return direction;
    return Engine::Vector3::ClampMagnitude(target - origin, AimAssistMaxDirectionLength);
}

Engine::Vector3 WildWeaveLightning::DesktopAimAssist(Engine::Vector3 raycastOrigin, Engine::Vector3 raycastDirection,
                                                     Engine::Vector3 effectOrigin) const {
    const int32_t layers = Mask(DynamicEnvironmentalPropsLayer) | Mask(StaticEnvironmentalPropsLayer) |
                           Mask(PhysicalObjectsLayer) | Mask(FloorLayer) | Mask(EnemyLayer) | Mask(WallLayer);
    Engine::RaycastHit hit;
    // Aims at the first thing the ray meets, measured from effectOrigin: a start at (0, 1, 0) and
    // a hit at (0, 1, 8) give (0, 0, 8). With no hit the direction comes back unchanged.
    if (Engine::Physics::Raycast(raycastOrigin, raycastDirection, hit, Engine::Mathf::Infinity, layers))
        return hit.point - effectOrigin;
    return raycastDirection;
}

// Haptics and sounds ------------------------------------------------------------------------------

void WildWeaveLightning::PlayHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic) const {
    Verrin::Input::IHapticAction* action = haptic.Get();
    if (action == nullptr) return;
    action->Execute(InputSource::LeftHand);
    action->Execute(InputSource::RightHand);
}

void WildWeaveLightning::StopHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic) const {
    Verrin::Input::IHapticAction* action = haptic.Get();
    if (action == nullptr) return;
    action->Stop(InputSource::LeftHand);
    action->Stop(InputSource::RightHand);
}

// Listeners ---------------------------------------------------------------------------------------

void WildWeaveLightning::OnThrown(MagicThrownEvent& thrown) {
    // Both early returns leave the event unconsumed, so a throw that lightning cannot use remains
    // for other listeners.
    if (GetCharge().Charge < _minCharge) return;
    const double now = Engine::Time::timeAsDouble();
    if (now < _nextValidThrowTimestamp) return;
    // With a cooldown of 0.5, a throw at 10.0 blocks one at 10.4 and allows one at 10.5. The
    // charge is tested first, so a throw refused for lack of charge starts no cooldown.
    _nextValidThrowTimestamp = now + _throwCooldown;
    ThrowLightning(thrown.Velocity);
    PlayHaptic(_throwHaptic);
    EntityEvents::Consume(thrown);
}

void WildWeaveLightning::OnDesktopThrown(DesktopMagicThrownEvent& thrown) {
    if (thrown.SpellType != WildWeavePower::Lightning) return;
    // Cleared even when the throw failed; otherwise Update would go on charging after the drain
    // below.
    _desktopActivatedCharge = false;
    // Neither minimum charge nor cooldown is tested here; the event's own success flag decides.
    // Whatever ThrowLightning leaves of the charge is then emptied.
    if (thrown.WasThrowSuccessful) ThrowLightning(thrown.Velocity);
    AddCharge(-1.0f);
}

// The event is not inspected, so the start of any spell empties the charge.
void WildWeaveLightning::OnSpellStarted(MagicSpellStartedEvent&) { AddCharge(-1.0f); }

void WildWeaveLightning::OnChargingSpellAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<ChargingSpellComponent>& added) {
    if (added.Component().ActiveWWSpell != WildWeavePower::Lightning) return;
    // From empty this lifts the charge straight to the minimum, for example 0.2, and the flag lets
    // Update raise it further without a gesture until OnDesktopThrown clears it.
    AddCharge(_minCharge);
    _desktopActivatedCharge = true;
}

// Heard by the listeners of the charge like any other change, so a charge shown or followed elsewhere
// does not miss the jump to full.
void WildWeaveLightning::OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent) {
    if (!ChargedSpell::IsNamedByVoice(voiceEvent, WildWeavePower::Lightning)) return;
    AddCharge(1.0f);
}

void WildWeaveLightning::OnClearMagic(ClearMagicEvent&) { AddCharge(-1.0f); }

void WildWeaveLightning::OnPauseStateChanged(bool isPaused) {
    // Only entering the pause acts: the charge is emptied and the effects end at once, without
    // waiting for an Update to notice. Resuming restores nothing.
    if (!isPaused) return;
    AddCharge(-1.0f);
    StopLightningEffects();
}

} // namespace WildWeave
