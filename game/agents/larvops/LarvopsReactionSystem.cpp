/*
 * Turns what happens to the Larvops into reactions: spotting an enemy, being damaged or lifted,
 * and being killed. Each handler starts a routine that builds a reaction object, fills it from the
 * editor data, injects it and yields ActionWrapper to play it. Damage is summed until it reaches a
 * threshold, while a lift starts its reaction directly. A kill is held back: the first event is
 * consumed, the death reaction plays, and then the event is raised again for the other listeners.
 * Subscriptions last from OnEnable to OnDisable or destruction.
 */
#include "game/agents/larvops/LarvopsReactionSystem.h"

#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/agents/larvops/LarvopsReactions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops {

using Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Entity;

namespace {
// A missing sound or an entity that is null or already destroyed plays nothing.
void PlayFrom(Entity entity, Audio::AudioAsset* audio) {
    if (audio == nullptr || entity.IsNull() || entity.IsDestroyed()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(entity, *audio).Play();
}
} // namespace

LarvopsReactionSystem::LarvopsReactionSystem() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsReactionSystem>(&LarvopsReactionSystem::CopyFields), true);
    (void)registered;
}

LarvopsReactionSystem::LarvopsReactionSystem(const LarvopsReactionSystem& other)
    : BaseReactionarySystem(other), Common::IGetComponentAttributeContainer(other) {
    CopyFields(other, *this);
}

// The subscriptions hold a raw pointer to this component, so they must be gone before it is.
LarvopsReactionSystem::~LarvopsReactionSystem() { Unlisten(); }

// Copies settings only. Summed damage, reaction flags and the subscription are the state of one
// instance and are not carried over.
void LarvopsReactionSystem::CopyFields(const LarvopsReactionSystem& from, LarvopsReactionSystem& to) {
    to._spotsUser = from._spotsUser;
    to._spotsUserAnimation = from._spotsUserAnimation;
    to._spotsUserMumbling = from._spotsUserMumbling;
    to._damagedSettings = from._damagedSettings;
    to._damagedAudio = from._damagedAudio;
    to._damagedAnimation = from._damagedAnimation;
    to._deathSettings = from._deathSettings;
    to._deathTrailEffect = from._deathTrailEffect;
    to._deathAnimation = from._deathAnimation;
    to._damageRequiredForReaction = from._damageRequiredForReaction;
    to._shouldPlayDamagedReactionAnimation = from._shouldPlayDamagedReactionAnimation;
    to._shouldDamageInterruptAttack = from._shouldDamageInterruptAttack;
}

void LarvopsReactionSystem::InjectMembers(Engine::DI::Injector& in) {
    BaseReactionarySystem::InjectMembers(in);
    in(_gaze);
    in(_attackingBehavior);
    in.Method(this, &LarvopsReactionSystem::TakeContainer);
    in.Optional(_thisEntity);
}

// Kept as a weak reference, so this component does not hold its container alive. Each sequence
// locks it when needed and plays its reaction without injection if it is gone.
void LarvopsReactionSystem::TakeContainer(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

void LarvopsReactionSystem::OnComponentCreated() {
    BaseReactionarySystem::OnComponentCreated();
    Run();
}

void LarvopsReactionSystem::Run() { _rigidbody = sceneObject().GetComponentInParent<Engine::RigidBody>(true); }

void LarvopsReactionSystem::OnEnable() {
    BaseReactionarySystem::OnEnable();
    // A body added after this component was not there to be found.
    if (_rigidbody.Get() == nullptr) Run();
    // Drops an earlier subscription first, so enabling again cannot leave a handler registered
    // twice.
    Unlisten();
    if (_thisEntity.IsNull()) return;
    // Remembered apart from _thisEntity, so that Unlisten addresses the entity that was really
    // subscribed to, even if _thisEntity has changed since.
    _listeningTo = _thisEntity;
    // The kill handler has an order of its own because it consumes the event, which makes its
    // place among the listeners matter.
    EntityEventListenerDelegateExtensions::SubscribeTo<&LarvopsReactionSystem::OnEntityEvent>(_listeningTo, this, KilledOrder);
    EntityEventListenerDelegateExtensions::SubscribeTo<&LarvopsReactionSystem::OnDamaged>(_listeningTo, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&LarvopsReactionSystem::OnLifted>(_listeningTo, this, 0);
}

void LarvopsReactionSystem::OnDisable() {
    Unlisten();
    BaseReactionarySystem::OnDisable();
}

void LarvopsReactionSystem::Unlisten() noexcept {
    const Entity entity = _listeningTo;
    // Cleared before unsubscribing, so a repeated call, such as OnDisable followed by the
    // destructor, returns at the null check.
    _listeningTo = {};
    if (entity.IsNull()) return;
    // An exception leaving this noexcept function, which the destructor calls too, would end the
    // program.
    try {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&LarvopsReactionSystem::OnEntityEvent>(entity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&LarvopsReactionSystem::OnDamaged>(entity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&LarvopsReactionSystem::OnLifted>(entity, this);
    } catch (...) {
    }
}

void LarvopsReactionSystem::ResetAttackTimerByHalf() {
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->ResetAttackTimerByHalf();
}

// ---- Spotted ----

void LarvopsReactionSystem::OnEnemySpottedEvent(Entity enemy) {
    StartRoutine(SpottedSequence(Engine::Handle<LarvopsReactionSystem>(this), enemy));
}

// Works through a handle because the component can be destroyed before the routine runs or while
// it is suspended.
Engine::Routine LarvopsReactionSystem::SpottedSequence(Engine::Handle<LarvopsReactionSystem> self, Entity enemy) {
    LarvopsReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    Engine::Transform* target = nullptr;
    // target stays null for an enemy that is null, destroyed or without a transform. The gaze is
    // then left as it was, but the attack timer is still reset and the reaction still plays.
    if (!enemy.IsNull() && !enemy.IsDestroyed()) Entities::Components::TryGetTransform(enemy, target);
    if (AI::Interfaces::IGaze* gaze = system->_gaze.Get(); gaze != nullptr && target != nullptr) gaze->SetGazeTarget(target);
    if (AI::Interfaces::IAttackingBehavior* attacking = system->_attackingBehavior.Get()) attacking->ResetAttackTimer();

    auto reaction = std::make_shared<Actions::LarvopsUserSpottedReaction>();
    reaction->SpotsUser = system->_spotsUser;
    reaction->SpotsUserMumbling = system->_spotsUserMumbling;
    reaction->SpotsUserAnimation = system->_spotsUserAnimation;
    // Injection has to come before ActionWrapper, which is handed the finished reaction.
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*reaction);
    co_yield system->ActionWrapper(reaction, false);
    co_yield nullptr;
}

// ---- Damage and lift ----

void LarvopsReactionSystem::OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged, Entity, Entity source) {
    // Damage taken during a damaged reaction is dropped, not added to the sum.
    if (_isInDamagedReaction) return;
    ::WildWeave::HealthComponent health;
    if (_thisEntity.TryGet(health) && ::WildWeave::HealthComponentExtensions::IsDead(health)) return;

    ::WildWeave::DamageResistanceComponent resistance = ::WildWeave::DamageResistanceComponent::Default;
    // An entity without the component keeps the default resistance.
    _thisEntity.TryGet(resistance);
    // The resistance is a factor on the amount. With a factor of 0.5, hits of 30 and a threshold
    // of 40, the sum goes 15, 30, 45: the third hit reacts and the sum restarts at 0, without
    // carrying over the 5 left. A sum equal to the threshold also reacts.
    _accumulatedDamage += resistance.Resistance * damaged.ReducedAmount;
    if (_damageRequiredForReaction > _accumulatedDamage) return;
    _accumulatedDamage = 0.0f;

    AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get();
    if (attacking != nullptr && attacking->IsAttacking() && !_shouldDamageInterruptAttack) {
        if (AI::Interfaces::IBehavior* actions = _actionBehavior.Get()) actions->ForceStopCurrentAction();
        attacking->ResetAttackTimerByHalf();
    }
    // The sound does not depend on the animation switch below.
    PlayFrom(_thisEntity, _damagedAudio.Get());
    if (_shouldPlayDamagedReactionAnimation) StartDamaged(source, _damagedSettings.Get(), nullptr);
}

// Unlike OnDamaged, this does not look at _isInDamagedReaction, so a lift can start a second
// reaction while one is running.
void LarvopsReactionSystem::OnLifted(Verrin::Entities::Events::EntityComponentAddedEvent<::WildWeave::TelekinesisHoverComponent>&, Entity,
                                     Entity source) {
    std::unique_ptr<Actions::LarvopsDamagedReactionScriptableObject> copy;
    if (const Actions::LarvopsDamagedReactionScriptableObject* settings = _damagedSettings.Get()) copy = settings->Copy();
    ::WildWeave::TelekinesisHoverDurationComponent duration;
    // Equal ends make the range a single value: a DischargeDuration of 3 gives {3, 3}, so the spin
    // lasts as long as the hover. Only the copy is changed, never the shared asset.
    if (copy && _thisEntity.TryGet(duration)) copy->SetSpinTime({duration.DischargeDuration, duration.DischargeDuration});
    if (!_shouldPlayDamagedReactionAnimation) return;
    // The raw pointer must be taken before the move, which empties copy. The object itself stays
    // where it is, so the pointer remains good.
    Actions::LarvopsDamagedReactionScriptableObject* settings = copy.get();
    StartDamaged(source, settings, std::move(copy));
}

void LarvopsReactionSystem::StartDamaged(Entity source, Actions::LarvopsDamagedReactionScriptableObject* settings,
                                         std::unique_ptr<Actions::LarvopsDamagedReactionScriptableObject> ownedCopy) {
    StartRoutine(DamagedSequence(Engine::Handle<LarvopsReactionSystem>(this), source,
                                 Engine::Handle<Actions::LarvopsDamagedReactionScriptableObject>(settings), std::move(ownedCopy)));
}

Engine::Routine LarvopsReactionSystem::DamagedSequence(Engine::Handle<LarvopsReactionSystem> self, Entity source,
                                                       Engine::Handle<Actions::LarvopsDamagedReactionScriptableObject> settings,
                                                       std::unique_ptr<Actions::LarvopsDamagedReactionScriptableObject> ownedCopy) {
    LarvopsReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    system->_isInDamagedReaction = true;
    // Numbers this run so that overlapping reactions can be told apart. If a first run holds 1 and
    // a lift starts a second with 2, the first finds 2 at its end and leaves the flag set, and the
    // second clears it.
    const uint64_t mine = ++system->_damagedReactionsBegun;
    system->ResetAttackTimerByHalf();

    auto reaction = std::make_shared<Actions::LarvopsDamagedReaction>();
    reaction->SourceEntity = source;
    reaction->Rigidbody = system->_rigidbody;
    // An owned copy passes to the reaction and lives with it; otherwise the reaction only refers
    // to the shared settings.
    if (ownedCopy)
        reaction->OwnSettings(std::move(ownedCopy));
    else
        reaction->Settings = settings;
    reaction->DamagedAnimation = system->_damagedAnimation;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*reaction);
    co_yield system->ActionWrapper(reaction, true);

    // The component may have been destroyed during the reaction, so the old pointer must not be
    // used before the handle is read again.
    if ((system = self.Get()) == nullptr) co_return;
    // The threat is traced to the origin of the damage: for a projectile, the one who spawned it
    // and not the projectile itself. A null source passes Entity::Null.
    if (AI::Interfaces::IPerception* perception = system->_perception.Get())
        perception->OverrideCurrentThreat(source.IsNull() ? Entity::Null : source.GetRootParent().GetRootSpawnedBy());
    system->ResetAttackTimerByHalf();
    // A reaction that replaced this one owns the damaged state now.
    if (system->_damagedReactionsBegun == mine) system->_isInDamagedReaction = false;
}

// ---- Death ----

void LarvopsReactionSystem::OnEntityEvent(::WildWeave::EntityKilledEvent&, Entity, Entity source) {
    // Lets the kill event raised at the end of DeathSequence pass unconsumed. Without this check
    // that event would be swallowed and start the death reaction again.
    if (_hasStartedDeath) return;
    StartRoutine(DeathSequence(Engine::Handle<LarvopsReactionSystem>(this), source));
    Verrin::Entities::Events::EntityEvents::ConsumeEvent();
}

Engine::Routine LarvopsReactionSystem::DeathSequence(Engine::Handle<LarvopsReactionSystem> self, Entity source) {
    LarvopsReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    // Must be set before the event is raised again below, since OnEntityEvent tells the two apart
    // by it.
    system->_hasStartedDeath = true;
    if (Engine::SceneObject* trail = system->_deathTrailEffect.Get()) trail->SetActive(true);

    auto reaction = std::make_shared<Actions::LarvopsDeathReaction>();
    reaction->SourceEntity = source;
    reaction->Rigidbody = system->_rigidbody;
    reaction->Settings = system->_deathSettings;
    reaction->DeathAnimation = system->_deathAnimation;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*reaction);
    co_yield system->ActionWrapper(reaction, true);

    if ((system = self.Get()) == nullptr) co_return;
    // The entity can be gone by the end of the reaction. Otherwise the kill is now raised with the
    // original source, so listeners still learn who caused it.
    if (!system->_thisEntity.IsNull() && !system->_thisEntity.IsDestroyed())
        system->_thisEntity.Event(::WildWeave::EntityKilledEvent{}).From(source).Invoke();
}

} // namespace Verrin::WildWeave::Agents::Larvops
