/*
 * Turns a throw into a flying particle cluster and lets the hands steer it afterwards. Both throw
 * events end in FireProjectile, which spawns the projectile, moves held particles near the hand
 * into it and records it in the slot of the throwing hand. Update then ages the recorded clusters
 * and, past their warm-up, pushes and colours their particles while the matching hand grabs.
 * Enabling subscribes to the user entity and registers the desktop guide interaction, waiting for
 * the rig if it is not loaded yet; disabling undoes both. Engine objects are reached through
 * handles that are resolved again at each use, as they may vanish between calls.
 */
#include "game/magic/cast/WildWeaveEffectCast.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// Particle positions are stored in the system's simulation space, so two systems can be compared
// or exchange particles only by way of world space. A custom space whose transform is gone falls
// back to the system's own transform, as for Local.
Engine::Vector3 ToWorld(const Engine::ParticleSystem& system, Engine::Vector3 simulated) {
    switch (system.main().simulationSpace) {
        case Engine::ParticleSystemSimulationSpace::Local: return system.transform().TransformPoint(simulated);
        case Engine::ParticleSystemSimulationSpace::Custom:
            if (const Engine::Transform* custom = system.main().customSimulationSpace.Get()) return custom->TransformPoint(simulated);
            return system.transform().TransformPoint(simulated);
        case Engine::ParticleSystemSimulationSpace::World: break;
    }
    return simulated;
}

// Inverse of ToWorld. It must choose the same transform in each case, fallback included, or a
// position sent through both would come back shifted.
Engine::Vector3 ToSimulation(const Engine::ParticleSystem& system, Engine::Vector3 world) {
    switch (system.main().simulationSpace) {
        case Engine::ParticleSystemSimulationSpace::Local: return system.transform().InverseTransformPoint(world);
        case Engine::ParticleSystemSimulationSpace::Custom:
            if (const Engine::Transform* custom = system.main().customSimulationSpace.Get())
                return custom->InverseTransformPoint(world);
            return system.transform().InverseTransformPoint(world);
        case Engine::ParticleSystemSimulationSpace::World: break;
    }
    return world;
}

float Lerp(Verrin::Common::Range range, float t) { return range.min + (range.max - range.min) * t; }

// Raised on the user entity, with WildWeave once for a cast and Guide for a frame in which a
// cluster is steered.
void RaiseCast(const Verrin::Entities::UserEntities& entities, WildWeavePower power) {
    entities.User.Event(WildWeaveCastEvent{power}).Invoke();
}

} // namespace

// The subscriptions hold a pointer to this object, so they must be gone before it is. After an
// earlier OnDisable this does nothing, because _listening is already false.
WildWeaveEffectCast::~WildWeaveEffectCast() { OnDisable(); }

void WildWeaveEffectCast::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in(_userEntities);
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
    in(_wildWeave);
    // Optional: without a handler, casting and steering by hand still work and just the guide
    // interaction goes unregistered.
    in.Optional(_indirectInteractionHandler);
}

// Enabling ----------------------------------------------------------------------------------------

void WildWeaveEffectCast::OnEnable() {
    // A second enable without a disable between would subscribe the listeners twice.
    if (_listening) return;
    _listening = true;
    if (_userEntities != nullptr) {
        // The entity is remembered so that Unsubscribe addresses the one that was subscribed,
        // whatever _userEntities holds by then.
        _subscribedUser = _userEntities->User;
        Ext::SubscribeTo<&WildWeaveEffectCast::OnMagicThrownEvent>(_subscribedUser, this, MagicThrowListenerOrder::DefaultCast);
        Ext::SubscribeTo<&WildWeaveEffectCast::OnDesktopMagicThrownEvent>(_subscribedUser, this,
                                                                          MagicThrowListenerOrder::DefaultCast);
    }
    if (_userInfo == nullptr) return;
    if (_userInfo->IsLoaded()) {
        CreateGuideInteraction();
    } else {
        // The flag is set before subscribing, since OnUserLoaded ignores a call that arrives while
        // it is false.
        _waitingForRig = true;
        _userInfo->SubscribeLoadedEvent(Engine::Action::From<&WildWeaveEffectCast::OnUserLoaded>(this));
    }
}

void WildWeaveEffectCast::OnDisable() {
    if (!_listening) return;
    _listening = false;
    Unsubscribe();
}

void WildWeaveEffectCast::Unsubscribe() {
    if (!_subscribedUser.IsNull()) {
        Ext::UnsubscribeFrom<&WildWeaveEffectCast::OnMagicThrownEvent>(_subscribedUser, this);
        Ext::UnsubscribeFrom<&WildWeaveEffectCast::OnDesktopMagicThrownEvent>(_subscribedUser, this);
        // Nulling the entity makes a repeated call skip this block; the flag and the handler below
        // are cleared for the same reason.
        _subscribedUser = Entity::Null;
    }
    if (_waitingForRig && _userInfo != nullptr)
        _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&WildWeaveEffectCast::OnUserLoaded>(this));
    _waitingForRig = false;
    // Asks the handler that enabled the interaction, kept in _guideHandler, not the injected one.
    // The interaction object itself survives for the next enable.
    if (_guideHandler != nullptr && _guideIndirectInteraction != nullptr)
        _guideHandler->DisableInteraction(*_guideIndirectInteraction);
    _guideHandler.reset();
}

void WildWeaveEffectCast::OnUserLoaded() {
    // Drops a loaded event that still arrives after Unsubscribe has cleared the flag, which would
    // otherwise enable the guide on a disabled cast.
    if (!_waitingForRig) return;
    _waitingForRig = false;
    if (_userInfo != nullptr)
        _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&WildWeaveEffectCast::OnUserLoaded>(this));
    CreateGuideInteraction();
}

void WildWeaveEffectCast::CreateGuideInteraction() {
    // Built at the first enable and reused later, so the handler is given the same object each
    // time.
    if (_guideIndirectInteraction == nullptr)
        _guideIndirectInteraction = std::make_unique<GuideIndirectInteraction>(_userInfo, *this, _grabAction);
    _guideHandler = _indirectInteractionHandler;
    if (_guideHandler != nullptr) _guideHandler->EnableInteraction(*_guideIndirectInteraction, GuideInteractionPriority);
}

// Queries -----------------------------------------------------------------------------------------

int32_t WildWeaveEffectCast::ParticleCountRight() const {
    // A counter that is missing or gone counts as zero particles.
    const auto* counter = _particleCounterR.Get();
    return counter != nullptr ? counter->ParticleCount() : 0;
}

int32_t WildWeaveEffectCast::ParticleCountLeft() const {
    const auto* counter = _particleCounterL.Get();
    return counter != nullptr ? counter->ParticleCount() : 0;
}

WildWeaveSettings* WildWeaveEffectCast::SettingsSO() const {
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    return wildWeave != nullptr ? wildWeave->GetSettings() : nullptr;
}

WildWeaveParticleCluster* WildWeaveEffectCast::LiveCluster(const Engine::Handle<WildWeaveParticleCluster>& cluster,
                                                            Entity entity) {
    WildWeaveParticleCluster* live = cluster.Get();
    // The handle alone is not enough: the cluster must also still belong to the entity recorded
    // with it, and that entity must not be destroyed. Otherwise the slot counts as empty.
    if (live == nullptr || entity.IsNull() || entity.IsDestroyed() || live->Entity() != entity) return nullptr;
    return live;
}

bool WildWeaveEffectCast::IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }

// Outside VR the scale is 1, so formulas that multiply or divide by it need no separate desktop
// branch. IsVR has already ruled out a null _userInfo here.
float WildWeaveEffectCast::UserScale() const { return IsVR() ? _userInfo->Scale() : 1.0f; }

// Throws ------------------------------------------------------------------------------------------

void WildWeaveEffectCast::OnMagicThrownEvent(MagicThrownEvent& thrown, Entity, Entity) {
    const WildWeaveSettings* settings = SettingsSO();
    if (settings == nullptr) return;
    const Engine::Vector3 direction = thrown.Velocity.Direction.AsVector3();
    // The direction is not normalised: its length is the throw's speed and is passed on as the
    // force multiplier.
    FireProjectile(thrown.Velocity.Origin.AsVector3(), direction, direction.magnitude(),
                   settings->OnCastingHandToParticleRadius(), settings->CastParticlesAmountOnSingleThrow(), thrown.ThrowType);
}

void WildWeaveEffectCast::OnDesktopMagicThrownEvent(DesktopMagicThrownEvent& thrown, Entity, Entity) {
    if (thrown.SpellType != WildWeavePower::WildWeave || !thrown.WasThrowSuccessful) return;
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    const WildWeaveSettings* settings = SettingsSO();
    if (wildWeave == nullptr || settings == nullptr) return;
    const Engine::Vector3 origin = thrown.Velocity.Origin.AsVector3();
    if (Engine::ParticleSystem* held = wildWeave->MainParticleSystem()) {
        // A desktop throw has no hand that gathered particles. The held system is moved to the
        // throw's origin and filled there first, because FireProjectile casts from held particles
        // near that point and gives up when there are none.
        held->transform().SetPosition(origin);
        held->Emit(settings->CastParticlesAmountOnSingleThrow());
    }
    const Engine::Vector3 direction = thrown.Velocity.Direction.AsVector3();
    // Passed as a right-hand throw, so the cluster lands in the right slot, the one the guide
    // interaction and _desktopGuidingActive refer to.
    FireProjectile(origin, direction, direction.magnitude(), settings->OnCastingHandToParticleRadius(),
                   settings->CastParticlesAmountOnSingleThrow(), MagicThrowType::RightHand);
}

// Spawns the cluster, emits one particle for each held one, then sorts the pairs into those that
// leave and those that stay. The position is in world space, the direction's length does not
// matter here, and particleCount caps how many held particles may leave.
void WildWeaveEffectCast::FireProjectile(Engine::Vector3 position, Engine::Vector3 direction, float forceMultiplier,
                                         float radius, int32_t particleCount, MagicThrowType throwType) {
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    WildWeaveSettings* settings = SettingsSO();
    if (wildWeave == nullptr || settings == nullptr || _userEntities == nullptr) return;
    if (!wildWeave->CanUserCast()) return;

    // Throws toward one's own head are refused.
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // Without a head the cast's own position stands in for it.
    const Engine::Vector3 toHead = (head != nullptr ? head->Transform().position() : transform().position()) - position;
    // The root is the product of both lengths. If either is practically zero there is no angle to
    // test, and the throw is dropped.
    if (std::sqrt(direction.sqrMagnitude() * toHead.sqrMagnitude()) < 1e-15f) return;
    if (Engine::Vector3::Angle(direction, toHead) < MinAngleFromHead) return;

    Engine::ParticleSystem* held = wildWeave->MainParticleSystem();
    if (held == nullptr) return;
    // A member buffer taken by reference. Entries from heldCount on may be left over from an
    // earlier throw, so later loops stop at heldCount.
    auto& heldParticles = _heldParticles;
    const int32_t heldCount = held->GetParticles(std::span<Engine::Particle>(heldParticles));
    if (heldCount <= 0) return;
    // Announced before the spawn: a throw with held particles casts, even if none lie near the hand.
    RaiseCast(*_userEntities, WildWeavePower::WildWeave);

    const float s = UserScale();
    const Entity entity = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_projectile)
                              .WithPosition(position)
                              .WithLocalScale(s)
                              .SpawnedBy(_userEntities->User);
    WildWeaveParticleCluster* cluster = nullptr;
    using Spawner = Verrin::Entities::Spawning::EntityPrefabSpawner;
    Spawner::SpawnedPrefabComponent spawned;
    if (entity.TryGet(spawned))
        if (Engine::SceneObject* instance = spawned.Instance.Get()) cluster = instance->GetComponent<WildWeaveParticleCluster>();
    Engine::ParticleSystem* looping = cluster != nullptr ? cluster->GetLoopingParticles() : nullptr;
    // The held particles have not been touched yet, so leaving here costs the player none of them;
    // just the spawned entity has to be removed.
    if (looping == nullptr) {
        Engine::Log::Error("The cast's projectile is no cluster with looping particles; nothing is cast.", &sceneObject());
        if (!entity.IsNull()) entity.Destroy();
        return;
    }
    // A handle rather than the pointer, because it is looked up again after the feedback below and
    // stays in the hand slots for later frames.
    const Engine::Handle<WildWeaveParticleCluster> clusterHandle(cluster);

    if (!wildWeave->IsUsingDefaultForcePushSettings()) entity.AddOrReplace(MagicEffectCastComponent{settings});
    // A two-hand throw gets neither component, as no single hand threw it.
    if (throwType == MagicThrowType::LeftHand) entity.AddOrReplace(HandThrownByComponent{InputSource::LeftHand});
    if (throwType == MagicThrowType::RightHand) entity.AddOrReplace(HandThrownByComponent{InputSource::RightHand});

    // Has to come before Emit: start speed is applied to a particle when it is emitted, so a later
    // change would miss this burst.
    LaunchSetup(*cluster, *settings, direction, forceMultiplier);
    looping->Emit(heldCount);
    auto& clusterParticles = _loopingParticles;
    // The system may hold fewer particles than were asked for, so the pairing below checks j
    // against clusterCount.
    const int32_t clusterCount = looping->GetParticles(std::span<Engine::Particle>(clusterParticles));

    // Hand over: the held particles near the throw leave with the cluster, the rest of the cluster goes.
    // The taken ones are removed from the held system at once, not left to die at its next step: the
    // other hand's regeneration below copies the held particles out and would bring them back.
    const Engine::Vector3 p = ToSimulation(*held, position);
    int32_t taken = 0;
    int32_t kept = 0;
    // Example with a particleCount of 1 and held particles A near, B far, C near: A is taken and
    // cluster particle 0 moves to its place. B and C are kept, C because the cap is reached, and
    // cluster particles 1 and 2 get no lifetime. The result is taken 1 and kept 2.
    for (int32_t j = 0; j < heldCount; ++j) {
        const Engine::Particle heldParticle = heldParticles[static_cast<std::size_t>(j)];
        const bool take = Engine::Vector3::Distance(heldParticle.position, p) <= radius && taken < particleCount;
        if (j < clusterCount) {
            Engine::Particle& clusterParticle = clusterParticles[static_cast<std::size_t>(j)];
            if (take)
                clusterParticle.position = ToSimulation(*looping, ToWorld(*held, heldParticle.position));
            else
                clusterParticle.remainingLifetime = 0.0f;
        }
        if (take)
            ++taken;
        else
            heldParticles[static_cast<std::size_t>(kept++)] = heldParticle;
    }
    const int32_t amount = settings->CastParticlesAmountOnSingleThrow();
    for (int32_t i = std::max(amount, 0); i < std::min(taken, clusterCount); ++i)
        clusterParticles[static_cast<std::size_t>(i)].remainingLifetime =
            Engine::Random::Range(SurplusLifetimeMin, SurplusLifetimeMax);
    // Writing back the first kept entries is what removes the taken ones from the hand; with
    // nothing taken, the same particles go back.
    held->SetParticles(std::span<const Engine::Particle>(heldParticles), kept);
    looping->SetParticles(std::span<const Engine::Particle>(clusterParticles), clusterCount);

    // No held particle was in reach. The cluster is removed before haptics, sound, booster count
    // and hand slots, so an earlier cluster stays steerable.
    if (taken == 0) {
        entity.Destroy();
        return;
    }

    FeedbackAndOtherHand(throwType, particleCount);
    const WildWeaveParticleCluster* live = clusterHandle.Get();
    // The sound comes from the settings the cluster carries, which need not be those now active on
    // the behavior.
    const WildWeaveSettings* clusterSettings = live != nullptr ? live->GetForcePushSettings() : nullptr;
    if (clusterSettings != nullptr && clusterSettings->CastingAudioAsset() != nullptr) {
        Entity self;
        Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), self);
        AudioClipComponentExtensions::AsNewEntity(*clusterSettings->CastingAudioAsset())
            .WithPosition(transform().position())
            .SpawnedBy(self);
    }

    // Resolved again after the calls above. Casts are counted only under non-default settings, and
    // a two-hand throw counts once. With a MaxCastPerBooster of 3, the third cast returns to the
    // defaults and the counter starts again at 0.
    if (wildWeave = _wildWeave.Get(); wildWeave != nullptr && !wildWeave->IsUsingDefaultForcePushSettings()) {
        ++_boosterEffectUsageCounter;
        const WildWeaveSettings* active = wildWeave->GetSettings();
        if (active != nullptr && _boosterEffectUsageCounter >= active->MaxCastPerBooster()) {
            wildWeave->RevertToDefaultForcePushSettings();
            _boosterEffectUsageCounter = 0;
        }
    }

    // The two tests overlap on purpose: a two-hand throw passes both and its cluster goes into
    // both slots. Resetting the timer starts the warm-up that Update waits for.
    if (throwType != MagicThrowType::LeftHand) {
        _spawnedParticleClusterRight = clusterHandle;
        _spawnedParticleClusterEntityRight = entity;
        _spawnedParticleClusterCoolDownRight = 0.0f;
    }
    if (throwType != MagicThrowType::RightHand) {
        _spawnedParticleClusterLeft = clusterHandle;
        _spawnedParticleClusterEntityLeft = entity;
        _spawnedParticleClusterCoolDownLeft = 0.0f;
    }
}

// Sets up the cluster's looping system from the throw's strength. The cluster must have looping
// particles, as they are dereferenced unchecked; FireProjectile makes sure of it.
void WildWeaveEffectCast::LaunchSetup(WildWeaveParticleCluster& cluster, const WildWeaveSettings& settings,
                                      Engine::Vector3 direction, float forceMultiplier) const {
    Engine::ParticleSystem& looping = *cluster.GetLoopingParticles();
    const bool vr = IsVR();
    const float s = UserScale();

    Engine::ForceOverLifetimeModule& force = looping.forceOverLifetime();
    force.enabled = true;
    force.x = force.y = force.z = settings.ProjectileSpreadCurve();
    if (vr) {
        looping.noise().SetStrengthMultiplier(looping.noise().strengthMultiplier() * s);
        looping.noise().frequency *= s;
    }
    const Verrin::Common::Range velocity = settings.ProjectileVelocity();
    const float span = velocity.max - velocity.min;
    // Places the throw's speed within the velocity range, with the user's scale divided out. For a
    // range of 1 to 5, a force of 6 and scale 2, t is (3 - 1) / 4 = 0.5. An empty range gives 0
    // instead of a division by zero.
    const float t = span != 0.0f ? (forceMultiplier / s - velocity.min) / span : 0.0f;
    const float clamped = Engine::Mathf::Clamp01(t);
    const float spread = Lerp(settings.SpreadCurveMultiplier(), clamped);
    force.SetXMultiplier(spread);
    force.SetYMultiplier(spread);
    force.SetZMultiplier(spread);

    Engine::VelocityOverLifetimeModule& orbit = looping.velocityOverLifetime();
    orbit.enabled = true;
    // In VR the threshold grows with the user, since the hand's speed does too. A throw exactly at
    // the threshold gets no orbital motion.
    const float orbitalThreshold =
        vr ? settings.ParticleVelocityRequiredForDamage() * s : settings.DesktopParticleVelocityRequiredForOrbital();
    orbit.orbitalZ = forceMultiplier > orbitalThreshold ? settings.ProjectileOrbital() : Engine::MinMaxCurve(0.0f);
    orbit.radial = Engine::MinMaxCurve(settings.ProjectileRadialOrbit());

    // A zero vector gives no facing, so the cluster would then keep the rotation it was spawned
    // with.
    if (direction.sqrMagnitude() > 0.0f) cluster.transform().SetRotation(Engine::Quaternion::LookRotation(direction));

    // Scale is multiplied back in to get world speeds. With t at 0.5, a multiplier range of 10 to
    // 20, an offset of 1 and scale 2, the centre is 30, the width 2, and speeds lie between 28 and
    // 32.
    const float centre = Lerp(settings.ThrowCastVelocityMultiplier(), clamped) * s;
    const float width = settings.ThrowCastSpeedOffset() * s;
    looping.main().startSpeed = Engine::MinMaxCurve(centre - width, centre + width);
}

// The throwing hand gets the haptic pulse and the opposite hand's particles are regenerated. After
// a two-hand throw there is no opposite hand, so both pulse and nothing is regenerated.
void WildWeaveEffectCast::FeedbackAndOtherHand(MagicThrowType throwType, int32_t particleCount) {
    Verrin::Input::IHapticAction* haptic = particleCount >= 1 ? _hapticCast.Get() : nullptr;
    switch (throwType) {
        case MagicThrowType::Both:
            if (haptic != nullptr) {
                haptic->Execute(InputSource::RightHand);
                haptic->Execute(InputSource::LeftHand);
            }
            break;
        case MagicThrowType::LeftHand:
            if (haptic != nullptr) haptic->Execute(InputSource::LeftHand);
            Regenerate(_particleCounterR.Get());
            break;
        case MagicThrowType::RightHand:
            if (haptic != nullptr) haptic->Execute(InputSource::RightHand);
            Regenerate(_particleCounterL.Get());
            break;
    }
}

void WildWeaveEffectCast::Regenerate(const Verrin::ParticleEffectors::ParticleCountWithinRadius* counter) {
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (counter == nullptr || wildWeave == nullptr || counter->ParticleCount() < 1) return;
    const Engine::Transform* centre = counter->CenterOfRadius();
    if (centre == nullptr) return;
    // Integer division: a hand with 7 particles asks for 3, and one with a single particle asks
    // for 0.
    wildWeave->RegenerateParticles(centre->position(), counter->ParticleCount() / 2);
}

// Steering ----------------------------------------------------------------------------------------

Engine::Vector3 WildWeaveEffectCast::HandVelocityWorld(bool right) const {
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    const HandEnergyCastingEffect* energy =
        wildWeave == nullptr ? nullptr : (right ? wildWeave->GetHandEnergyR() : wildWeave->GetHandEnergyL());
    if (energy == nullptr) return Engine::Vector3::zero();
    const Engine::Vector3 local = energy->HandVelocityVector();
    // The hand's velocity is relative to the rig, so it is turned by the rig's rotation; otherwise
    // a turned player would steer in the wrong direction. Without user info it is used as it is.
    return _userInfo != nullptr ? _userInfo->Transform().rotation() * local : local;
}

// Runs the right slot, then the left. A slot's timer advances only while its cluster lives. With
// 0.5 s required and frames of 0.25 s, steering begins in the second frame.
void WildWeaveEffectCast::Update() {
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr) return;
    const float deltaTime = Engine::Time::deltaTime();

    // Each slot waits out its own warm-up: a young right cluster does not hold the left one back.
    // One Guide per steered cluster and frame, also for a two-hand cluster steered by both hands.
    Engine::Handle<WildWeaveParticleCluster> guided;
    if (WildWeaveParticleCluster* right = LastMagicParticleClusterRight()) {
        _spawnedParticleClusterCoolDownRight += deltaTime;
        if (_spawnedParticleClusterCoolDownRight >= _spawnedParticleClusterCoolDownRequired) {
            // On desktop the flag set by the guide interaction takes the place of the grab.
            const bool grabbed = IsVR() ? wildWeave->RightHandGrabbed() : _desktopGuidingActive;
            if (controlAllParticlesInCastedEffectLoop(*right, HandVelocityWorld(true), grabbed,
                                                      _newestSpawnedParticleCastEffectColor)) {
                guided = right;
                if (_userEntities != nullptr) RaiseCast(*_userEntities, WildWeavePower::Guide);
            }
        }
    }
    // Raising Guide may run other listeners, so the behavior is looked up again before the left
    // hand reads it.
    wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr) return;
    if (WildWeaveParticleCluster* left = LastMagicParticleClusterLeft()) {
        _spawnedParticleClusterCoolDownLeft += deltaTime;
        if (_spawnedParticleClusterCoolDownLeft >= _spawnedParticleClusterCoolDownRequired) {
            const Engine::Handle<WildWeaveParticleCluster> leftHandle(left);
            // The control call must stay first in this condition. It moves and colours the
            // particles, and the tests after it decide only about the event, so a two-hand cluster
            // still receives the left hand's push when Guide was already raised for it.
            if (controlAllParticlesInCastedEffectLoop(*left, HandVelocityWorld(false), wildWeave->LeftHandGrabbed(),
                                                      _newestSecondarySpawnedParticleCastEffectColor) &&
                !(guided && guided == leftHandle) && _userEntities != nullptr)
                RaiseCast(*_userEntities, WildWeavePower::Guide);
        }
    }
}

// Adds the hand's velocity to the particles while grabbed and recolours them in either case.
// colorState belongs to the caller and carries the fade from frame to frame. True means that
// particles were actually steered, so an empty cluster raises no Guide.
bool WildWeaveEffectCast::controlAllParticlesInCastedEffectLoop(WildWeaveParticleCluster& cluster, Engine::Vector3 velocity,
                                                                bool grabbed, Engine::Color& colorState) {
    Engine::ParticleSystem* looping = cluster.GetLoopingParticles();
    // Two sets of settings are in play: the cluster's own give its colours and whether it does
    // damage, the active ones give thresholds, control strength and the damage colour.
    const WildWeaveSettings* clusterSettings = cluster.GetForcePushSettings();
    const WildWeaveSettings* active = SettingsSO();
    if (looping == nullptr || clusterSettings == nullptr || active == nullptr) return false;

    std::vector<Engine::Particle>* particles = nullptr;
    // Keeps the pooled list on loan until the end of the method. It has to stay in scope, since
    // particles points into the loan up to the final SetParticles.
    const auto borrowed = Verrin::Common::ListPool<Engine::Particle>::Get(particles);
    particles->resize(static_cast<std::size_t>(looping->particleCount()));
    const int32_t count = looping->GetParticles(*particles);

    // Fraction of the remaining colour difference covered this frame: 0.1 at 60 frames a second.
    // From a sixth of a second on it is clamped to 1, so a slow frame reaches the target without
    // overshooting.
    const float e = Engine::Mathf::Clamp01(6.0f * Engine::Time::deltaTime());
    if (grabbed) {
        colorState = Engine::Color::Lerp(colorState, clusterSettings->ParticleControlledColor(), e);
        // Orbit would fight the hand's push. It is not switched on again here, so a cluster that
        // was grabbed once flies on without it after release.
        looping->velocityOverLifetime().enabled = false;
    } else {
        colorState = Engine::Color::Lerp(colorState, clusterSettings->ParticleDefaultColor(), e);
    }
    const bool vr = IsVR();
    const float s = UserScale();
    // Threshold and push both grow with the user in VR: at scale 2, a threshold of 3 becomes 6 and
    // a control multiplier of 0.5 becomes 1.
    const float g = vr ? active->ParticleVelocityRequiredForDamage() * s : active->DesktopParticleVelocityRequiredForDamage();
    const float k = active->PostCastParticleControlMultiplier() * (vr ? s : 1.0f);
    const bool damaging = clusterSettings->PerParticleDamage() > 0.0f;
    const Engine::Color32 damageColor = active->ParticleDamageColor();
    const Engine::Color32 stateColor = colorState;
    for (int32_t i = 0; i < count; ++i) {
        Engine::Particle& particle = (*particles)[static_cast<std::size_t>(i)];
        if (grabbed) particle.velocity += velocity * k;
        // Tested after the push, so this frame's steering counts. With g at 6 and k at 1, a
        // particle at speed 5 pushed by 2 in the same direction reaches 7 and takes the damage
        // colour. A cluster without per-particle damage keeps the state colour at any speed.
        particle.startColor = damaging && particle.velocity.magnitude() > g ? damageColor : stateColor;
    }
    // The loop changed copies; without this write the system would keep its old velocities and
    // colours.
    looping->SetParticles(std::span<const Engine::Particle>(particles->data(), static_cast<std::size_t>(count)));
    return grabbed && count > 0;
}

} // namespace WildWeave
