/*
 * Turns three events, an enemy seen, a threat coming in and damage taken, into coroutines that
 * play reactions through the base class's ActionWrapper. OnEnable subscribes the threat and damage
 * handlers to the injected entity, so injection must come first, and Unlisten takes them off
 * again. The static routines hold a Handle to the system instead of relying on this. They raise
 * _isTeleporting and _isInDamagedReaction, which the handlers read, and so a running reaction
 * keeps later events out.
 */
#include "game/agents/vessel/ObserverVesselReactionSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tweens.h"
#include "game/agents/reactions/AgentGeneralReaction.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Vessel {

using Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Entity;

namespace {
// A missing clip or a null or destroyed entity means silence, so callers pass optional audio
// straight in.
void PlayFrom(Entity entity, Audio::AudioAsset* audio) {
    if (audio == nullptr || entity.IsNull() || entity.IsDestroyed()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(entity, *audio).Play();
}
const Engine::ShaderPropertyId& EmissionColor() {
    static const Engine::ShaderPropertyId id("_EmissionColor");
    return id;
}
} // namespace

// The static makes the registration run once, on the first construction; the comma expression only
// gives the flag a value.
ObserverVesselReactionSystem::ObserverVesselReactionSystem() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ObserverVesselReactionSystem>(&ObserverVesselReactionSystem::CopyFields), true);
    (void)registered;
}

// Only the base part and the editor data are copied. Injected references, the listened-to entity,
// flags and counters keep their default values, so a copy is not subscribed to anything until its
// own OnEnable.
ObserverVesselReactionSystem::ObserverVesselReactionSystem(const ObserverVesselReactionSystem& other) : BaseReactionarySystem(other) {
    CopyFields(other, *this);
}

ObserverVesselReactionSystem::~ObserverVesselReactionSystem() { Unlisten(); }

// Also handed to ComponentTypes as the copier, so a new editor field has to be added here or
// copies will lose it.
void ObserverVesselReactionSystem::CopyFields(const ObserverVesselReactionSystem& from, ObserverVesselReactionSystem& to) {
    to._userSpotted = from._userSpotted;
    to._userSpottedAudio = from._userSpottedAudio;
    to._minSequentialDodgeCount = from._minSequentialDodgeCount;
    to._maxSequentialDodgeCount = from._maxSequentialDodgeCount;
    to._defences = from._defences;
    to._damagedAudio = from._damagedAudio;
    to._dodgeAudio = from._dodgeAudio;
    to._teleportReaction = from._teleportReaction;
}

void ObserverVesselReactionSystem::InjectMembers(Engine::DI::Injector& in) {
    BaseReactionarySystem::InjectMembers(in);
    in.Method(this, &ObserverVesselReactionSystem::TakeContainer);
    in(_gaze);
    in.Optional(_entity);
    in.Optional(_animationEventManager);
    in.Optional(_combinedMaterials);
}

void ObserverVesselReactionSystem::TakeContainer(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

void ObserverVesselReactionSystem::Start() { DrawDodgeTarget(); }

// The upper bound is excluded: with the defaults 1 and 4 the draw gives 1, 2 or 3.
void ObserverVesselReactionSystem::DrawDodgeTarget() {
    _sequentialDodgeTarget = Engine::Random::Range(_minSequentialDodgeCount, _maxSequentialDodgeCount);
}

void ObserverVesselReactionSystem::OnEnable() {
    BaseReactionarySystem::OnEnable();
    // Dropping earlier subscriptions first keeps a repeated enable from hearing each event twice.
    Unlisten();
    if (_entity.IsNull()) return;
    // Remembered separately, so that Unlisten addresses the entity subscribed to even if _entity
    // is injected anew later.
    _listeningTo = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ObserverVesselReactionSystem::OnIncomingThreat>(_listeningTo, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&ObserverVesselReactionSystem::OnDamaged>(_listeningTo, this, 0);
}

void ObserverVesselReactionSystem::OnDisable() {
    Unlisten();
    BaseReactionarySystem::OnDisable();
    if (_defenceSequence.IsRunning()) StopRoutine(_defenceSequence);
    // Stopping the routine skips its last line, so the flag is lowered here.
    _isDodging = false;
}

// The field is cleared before unsubscribing, so a second call finds a null entity and returns. The
// catch-all is needed because an exception leaving a noexcept function ends the program, and the
// destructor calls this too.
void ObserverVesselReactionSystem::Unlisten() noexcept {
    const Entity entity = _listeningTo;
    _listeningTo = {};
    if (entity.IsNull()) return;
    try {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ObserverVesselReactionSystem::OnIncomingThreat>(entity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ObserverVesselReactionSystem::OnDamaged>(entity, this);
    } catch (...) {
    }
}

std::shared_ptr<AI::Actions::BaseAction> ObserverVesselReactionSystem::Reaction(Reactions::AgentGeneralReactionScriptableObject* settings,
                                                                                float speed) {
    auto reaction = std::make_shared<Reactions::AgentGeneralReaction>();
    reaction->settings = settings;
    reaction->AnimationSpeed = speed;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock()) container->Inject(*reaction);
    return reaction;
}

void ObserverVesselReactionSystem::OnEnemySpottedEvent(Entity enemy) {
    StartRoutine(Greet(Engine::Handle<ObserverVesselReactionSystem>(this), enemy));
}

Engine::Routine ObserverVesselReactionSystem::Greet(Engine::Handle<ObserverVesselReactionSystem> self, Entity enemy) {
    ObserverVesselReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    if (AI::Interfaces::IGaze* gaze = system->_gaze.Get())
        if (Engine::Transform* t = enemy.IsNull() ? nullptr : Verrin::Entities::Components::GetTransform(enemy)) gaze->SetGazeTarget(t);
    PlayFrom(system->_entity, system->_userSpottedAudio.Get());
    co_yield system->ActionWrapper(system->Reaction(system->_userSpotted.Get(), 1.0f), false);
}

void ObserverVesselReactionSystem::OnIncomingThreat(::WildWeave::EntityIncomingThreatEvent& threat, Entity, Entity source) {
    if (source == _entityCurrentlyDodging || _isTeleporting) return;
    // With a target of 2, two defended threats raise the count to 2 and the third takes the
    // teleport branch.
    if (_dodgeCount < _sequentialDodgeTarget) {
        // The newer threat is the one to meet; the older defence would only clear its flags mid-way.
        if (_defenceSequence.IsRunning()) StopRoutine(_defenceSequence);
        _defenceSequence = StartRoutine(Defend(Engine::Handle<ObserverVesselReactionSystem>(this), source, threat));
        return;
    }
    StartTeleportDodge(DefenceTeleportSpeed);
}

void ObserverVesselReactionSystem::StartTeleportDodge(float speed) {
    StartRoutine(TeleportDodge(Engine::Handle<ObserverVesselReactionSystem>(this), speed));
    _dodgeCount = 0;
    DrawDodgeTarget();
}

// The threat is taken by value, so the coroutine owns its copy and does not depend on the event
// the handler received by reference.
Engine::Routine ObserverVesselReactionSystem::Defend(Engine::Handle<ObserverVesselReactionSystem> self, Entity source,
                                                     ::WildWeave::EntityIncomingThreatEvent threat) {
    ObserverVesselReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    // In the vessel's own space x is the sideways offset, whatever way it faces. The sign is
    // flipped for the row test, so a hit at 0.3 is looked up as -0.3.
    const float lateral = system->transform().InverseTransformPoint(threat.PredictedHitPoint).x;
    std::vector<const DodgeAndBlockDefence*> fitting;
    for (const DodgeAndBlockDefence& row : system->_defences)
        if (row.CanUseReactionToDefend(threat, -lateral)) fitting.push_back(&row);
    if (fitting.empty()) {
        system->StartTeleportDodge(DefenceTeleportSpeed);
        co_return;
    }
    // The integer range excludes its end, so three fitting rows give index 0, 1 or 2. The check
    // above matters here: an empty list has no valid index.
    const DodgeAndBlockDefence row = *fitting[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(fitting.size())))];
    system->_isDodging = true;
    system->_entityCurrentlyDodging = source;
    if (Engine::Random::value() < 0.33f) PlayFrom(system->_entity, system->_dodgeAudio.Get());
    // Counted here and not in the handler, so only threats that a row answers bring the teleport
    // closer.
    ++system->_dodgeCount;
    Engine::Transform* sourceTransform = source.IsNull() ? nullptr : Verrin::Entities::Components::GetTransform(source);
    if (AI::Interfaces::IGaze* gaze = system->_gaze.Get(); gaze != nullptr && sourceTransform != nullptr)
        gaze->SetGlanceTarget(sourceTransform, 1.0f);
    if (Agents::AnimationEventManager* events = system->_animationEventManager.Get()) events->ResetAllEffects();
    const float speed = row.SpeedFor(threat.PredictedHitTime);
    // The delay is given for normal speed and shrinks with a faster animation: 0.6 at speed 2
    // waits 0.3 seconds. A speed of zero or less leaves it undivided. It runs as its own routine
    // because this one is about to wait for the reaction.
    if (row.DisableOrbital && sourceTransform != nullptr)
        if (auto* cluster = sourceTransform->sceneObject().GetComponentInParent<::WildWeave::WildWeaveParticleCluster>())
            system->StartRoutine(SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster>(cluster),
                                                       speed > 0.0f ? row.DisableOrbitalDelay / speed : row.DisableOrbitalDelay));
    co_yield system->ActionWrapper(system->Reaction(row.Reaction.Get(), speed), true);
    // The vessel may have been destroyed during the wait, so the pointer is fetched again before
    // it is used.
    if (system = self.Get(); system != nullptr) system->_isDodging = false;
}

Engine::Routine ObserverVesselReactionSystem::SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster> cluster,
                                                                    float delay) {
    co_yield Engine::WaitForSeconds{delay};
    if (::WildWeave::WildWeaveParticleCluster* c = cluster.Get()) c->SetOrbitalEffectActive(false);
}

Engine::Routine ObserverVesselReactionSystem::TeleportDodge(Engine::Handle<ObserverVesselReactionSystem> self, float speed) {
    ObserverVesselReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    // While this is raised, OnIncomingThreat ignores every threat.
    system->_isTeleporting = true;
    co_yield system->ActionWrapper(system->Reaction(system->_teleportReaction.Get(), speed), true);
    if (system = self.Get(); system != nullptr) system->_isTeleporting = false;
}

void ObserverVesselReactionSystem::OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged) {
    // Damage taken during the hurt reaction is dropped, not saved for the next one.
    if (_isInDamagedReaction) return;
    ::WildWeave::HealthComponent health;
    if (_entity.TryGet(health) && ::WildWeave::HealthComponentExtensions::IsDead(health)) return;
    ::WildWeave::DamageResistanceComponent resistance = ::WildWeave::DamageResistanceComponent::Default;
    // Default remains the weight for an entity that has no resistance component.
    _entity.TryGet(resistance);
    // At resistance 0.5, a hit of 12 adds 6 and stays under the threshold; a second one makes 12
    // and starts Hurt. The surplus 2 is not carried over.
    _accumulatedDamage += resistance.Resistance * damaged.ReducedAmount;
    if (_accumulatedDamage < DamageThreshold) return;
    _accumulatedDamage = 0.0f;
    StartRoutine(Hurt(Engine::Handle<ObserverVesselReactionSystem>(this)));
}

Engine::Routine ObserverVesselReactionSystem::Hurt(Engine::Handle<ObserverVesselReactionSystem> self) {
    ObserverVesselReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    system->_isInDamagedReaction = true;
    PlayFrom(system->_entity, system->_damagedAudio.Get());
    const ::WildWeave::CombineMaterialsToSingleInstance* materials = system->_combinedMaterials.Get();
    if (Engine::Material* material = materials != nullptr ? materials->GetSharedMaterial() : nullptr) {
        // The pulse below names the material as its target, so this ends one still running before
        // a new one starts on the same colour.
        Engine::TweenManager::Kill(material);
        Engine::Sequence pulse = Engine::Tweens::CreateSequence();
        pulse.Append(Engine::Tweens::MaterialColor(*material, HurtEmission, EmissionColor(), 0.5f));
        // Returns to the recorded starting emission, not the current one, which an interrupted
        // pulse may have left part red. Both halves together take one second.
        pulse.Append(Engine::Tweens::MaterialColor(*material, materials->GetEmissionStartColor(), EmissionColor(), 0.5f));
        pulse.SetTarget(material);
    }
    system->_isTeleporting = true;
    co_yield system->ActionWrapper(system->Reaction(system->_teleportReaction.Get(), HurtTeleportSpeed), true);
    if (system = self.Get(); system == nullptr) co_return;
    system->_isTeleporting = false;
    system->_isInDamagedReaction = false;
}

} // namespace Verrin::WildWeave::Agents::Vessel
