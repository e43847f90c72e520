/*
 * Turns spotted enemies, damage and outside calls into reactions. Each of the three sequences
 * builds its action, fills it from the editor data, injects it through the stored container and
 * hands it to ActionWrapper, waiting until that is done. The flags _hasWokenUp,
 * _isInDamagedReaction and _isHeadlessChicken are shared between the handlers and the sequences
 * and decide which triggers are still taken. The damage listener follows the enabled state:
 * OnEnable adds it, OnDisable and the destructor remove it. Injection has to come before OnEnable,
 * which doesn't listen while _thisEntity is null.
 */
#include "game/agents/golem/reactions/GolemReactionSystem.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/agents/golem/reactions/GolemDamagedReaction.h"
#include "game/agents/golem/reactions/GolemHeadlessChicken.h"
#include "game/agents/golem/reactions/GolemPlayerSpottedReaction.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void PlayFrom(Verrin::Entities::Entity entity, Audio::AudioAsset* audio) {
    if (audio == nullptr || entity.IsNull() || entity.IsDestroyed()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(entity, *audio).Play();
}
} // namespace

GolemReactionSystem::GolemReactionSystem() {
    // A function-local static is initialised once, so the type is registered by the first instance
    // built and not again.
    static const bool registered = (Engine::ComponentTypes::Register<GolemReactionSystem>(&GolemReactionSystem::CopyFields), true);
    (void)registered;
}

GolemReactionSystem::GolemReactionSystem(const GolemReactionSystem& other) : BaseReactionarySystem(other) { CopyFields(other, *this); }

GolemReactionSystem::~GolemReactionSystem() { Unlisten(); }

// Carries editor data only: the container, injected references, flags and damage sum stay with
// their own instance. A new editor field has to be added here, or copies will not receive its
// value.
void GolemReactionSystem::CopyFields(const GolemReactionSystem& from, GolemReactionSystem& to) {
    to._awaken = from._awaken;
    to._userSpotted = from._userSpotted;
    to._damaged = from._damaged;
    to._probabilityOfChickeness = from._probabilityOfChickeness;
    to._headlessChicken = from._headlessChicken;
    to._damageRequiredForReaction = from._damageRequiredForReaction;
    to._damagedReactionIncapacitatedDuration = from._damagedReactionIncapacitatedDuration;
    to._shouldPlayDamagedReactionAnimation = from._shouldPlayDamagedReactionAnimation;
    to._shouldDamageInterruptAttack = from._shouldDamageInterruptAttack;
    to._damagedEvent = from._damagedEvent;
    to._perlinXMultiplier = from._perlinXMultiplier;
    to._perlinYMultiplier = from._perlinYMultiplier;
    to._collapseTimer = from._collapseTimer;
    to._wanderDistance = from._wanderDistance;
    to._audioParent = from._audioParent;
}

void GolemReactionSystem::InjectMembers(Engine::DI::Injector& in) {
    BaseReactionarySystem::InjectMembers(in);
    in.Method(this, &GolemReactionSystem::TakeContainer);
    in(_motion);
    in.Optional(_thisEntity);
    in(_gaze);
    in(_attackingBehavior);
}

// Held weakly, so the system doesn't prolong the container's life; each sequence locks it just
// before injecting.
void GolemReactionSystem::TakeContainer(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

void GolemReactionSystem::Start() { _canBecomeHeadlessChicken = _probabilityOfChickeness > Engine::Random::value(); }

void GolemReactionSystem::OnEnable() {
    BaseReactionarySystem::OnEnable();
    // Drops any earlier subscription first, since a second one would count each hit twice.
    Unlisten();
    if (_thisEntity.IsNull()) return;
    _listeningTo = _thisEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&GolemReactionSystem::OnDamaged>(_listeningTo, this, 0);
}

void GolemReactionSystem::OnDisable() {
    Unlisten();
    BaseReactionarySystem::OnDisable();
}

void GolemReactionSystem::Unlisten() noexcept {
    // Uses the entity remembered at subscription, not _thisEntity, and clears it before
    // unsubscribing, so a repeated call does nothing.
    const Verrin::Entities::Entity entity = _listeningTo;
    _listeningTo = {};
    if (entity.IsNull()) return;
    // The destructor calls this and the method is noexcept, so an exception leaving it would end
    // the program.
    try {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GolemReactionSystem::OnDamaged>(entity, this);
    } catch (...) {
    }
}

void GolemReactionSystem::OnEnemySpottedEvent(Verrin::Entities::Entity enemy) {
    StartRoutine(WakeUp(Engine::Handle<GolemReactionSystem>(this), enemy));
}

Engine::Routine GolemReactionSystem::WakeUp(Engine::Handle<GolemReactionSystem> self, Verrin::Entities::Entity enemy) {
    GolemReactionSystem* system = self.Get();
    if (system == nullptr || system->_hasWokenUp) co_return;
    auto reaction = std::make_shared<GolemPlayerSpottedReaction>();
    reaction->WakeUpAudio = system->_awaken;
    reaction->UserSpotted = system->_userSpotted;
    reaction->Target = enemy;
    // Raised before the wait, so that an enemy spotted while the reaction is running finds it set
    // and starts nothing.
    system->_hasWokenUp = true;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*reaction);
    co_yield system->ActionWrapper(reaction, false);
    // The component may have been destroyed during the wait, so the old pointer is not used before
    // the handle is resolved again.
    system = self.Get();
    if (system == nullptr) co_return;
    if (AI::Interfaces::IAttackingBehavior* attacking = system->_attackingBehavior.Get())
        attacking->IncrementNextAttackTime(AttackDelayAfterWaking);
}

void GolemReactionSystem::OnDamaged(::WildWeave::EntityHealthDamagedEvent& damaged) {
    if (_isInDamagedReaction || _isHeadlessChicken) return;
    AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get();
    if (attacking != nullptr && attacking->IsAttacking() && !_shouldDamageInterruptAttack) return;
    ::WildWeave::HealthComponent health;
    if (_thisEntity.TryGet(health) && ::WildWeave::HealthComponentExtensions::IsDead(health)) return;

    ::WildWeave::DamageResistanceComponent resistance = ::WildWeave::DamageResistanceComponent::Default;
    // The result isn't tested: an entity without the component keeps the Default set above.
    _thisEntity.TryGet(resistance);
    // With a resistance of 0.5, a hit of 40 adds 20 and stays below the default threshold of 30; a
    // second makes 40 and reacts. The reset then drops the 10 left over.
    _accumulatedDamage += resistance.Resistance * damaged.ReducedAmount;
    if (_accumulatedDamage < _damageRequiredForReaction) return;
    _accumulatedDamage = 0.0f;
    PlayFrom(_thisEntity, _damaged.Get());
    for (const Engine::Action& action : _damagedEvent)
        if (action) action();
    if (_shouldPlayDamagedReactionAnimation) StartRoutine(Stagger(Engine::Handle<GolemReactionSystem>(this)));
}

Engine::Routine GolemReactionSystem::Stagger(Engine::Handle<GolemReactionSystem> self) {
    GolemReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    // Set before the wait, so OnDamaged turns hits away while the reaction plays.
    system->_isInDamagedReaction = true;
    if (AI::Interfaces::IGaze* gaze = system->_gaze.Get(); gaze != nullptr && gaze->IsEnabled()) gaze->ResetGazeTarget();
    if (AI::Interfaces::IAttackingBehavior* attacking = system->_attackingBehavior.Get())
        attacking->IncrementNextAttackTime(AttackDelayAfterStagger);
    if (AI::Interfaces::IMotion* motion = system->_motion.Get()) motion->StopMoving();

    auto reaction = std::make_shared<GolemDamagedReaction>();
    reaction->ThisEntity = system->_thisEntity;
    reaction->IncapacitatedDuration = system->_damagedReactionIncapacitatedDuration;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*reaction);
    co_yield system->ActionWrapper(reaction, true);
    if ((system = self.Get()) != nullptr) system->_isInDamagedReaction = false;
}

void GolemReactionSystem::StartHeadlessChicken(bool lookAroundAtFirst) {
    if (_isHeadlessChicken) return;
    if (_canBecomeHeadlessChicken) {
        // Nothing lowers this flag again, so later calls and later damage are ignored from here
        // on.
        _isHeadlessChicken = true;
        StartRoutine(BecomeHeadlessChicken(Engine::Handle<GolemReactionSystem>(this), lookAroundAtFirst));
        return;
    }
    if (!_thisEntity.IsNull()) _thisEntity.Event(::WildWeave::EntityKilledEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
}

Engine::Routine GolemReactionSystem::BecomeHeadlessChicken(Engine::Handle<GolemReactionSystem> self, bool lookAround) {
    GolemReactionSystem* system = self.Get();
    if (system == nullptr) co_return;
    auto chicken = std::make_shared<GolemHeadlessChicken>();
    chicken->WanderDistance = system->_wanderDistance;
    chicken->PerlinXMultiplier = system->_perlinXMultiplier;
    chicken->PerlinYMultiplier = system->_perlinYMultiplier;
    chicken->CollapseTimer = system->_collapseTimer;
    chicken->ThisEntity = system->_thisEntity;
    chicken->MumblingToSelfAudio = system->_headlessChicken;
    chicken->AudioParent = system->_audioParent;
    chicken->LookAround = lookAround;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = system->_container.lock()) container->Inject(*chicken);
    co_yield system->ActionWrapper(chicken, true);
}

} // namespace Verrin::WildWeave::Agents::Golem
