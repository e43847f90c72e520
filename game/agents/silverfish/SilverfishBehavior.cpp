/*
 * Drives the silverfish by building actions and handing them to the AgentBehavior wrapper. Each
 * public routine sets up one action and passes it to RunInjected, which fills its dependencies
 * from the container before starting it. Speed is shared state on the mover, so a routine that
 * sets none inherits the previous one. Awake must have found the entity before sounds or wanders
 * can use it, and _isDead, set by Kill, shuts off both chirps and new routines.
 */
#include "game/agents/silverfish/SilverfishBehavior.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/agents/silverfish/SilverfishActions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

int32_t SilverfishBehavior::Dead() {
    static const int32_t hash = Engine::Animator::StringToHash("isDead");
    return hash;
}

// The function-local static registers CopyFields once, when the first instance is constructed; the
// comma expression merely supplies a value to initialise it.
SilverfishBehavior::SilverfishBehavior() {
    static const bool registered = (Engine::ComponentTypes::Register<SilverfishBehavior>(&SilverfishBehavior::CopyFields), true);
    (void)registered;
}

// Only the bases and the fields in CopyFields carry over. Entity, container, chirp timers and
// _isDead start at their defaults, so a copy of a dead silverfish begins alive and looks up its
// own entity in Awake.
SilverfishBehavior::SilverfishBehavior(const SilverfishBehavior& other)
    : AI::Behavior::AgentBehavior(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

void SilverfishBehavior::CopyFields(const SilverfishBehavior& from, SilverfishBehavior& to) {
    to._silverFishParent = from._silverFishParent;
    to._idleTime = from._idleTime;
    to._silverFish = from._silverFish;
    to._layersToCheck = from._layersToCheck;
    to._chirpSound = from._chirpSound;
    to._deathSound = from._deathSound;
    to.SamplePositionRetries = from.SamplePositionRetries;
    to.SampleForwardDistance = from.SampleForwardDistance;
    to.SampleRadius = from.SampleRadius;
    to.AngleIncrement = from.AngleIncrement;
    to._mover = from._mover;
}

void SilverfishBehavior::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &SilverfishBehavior::TakeContainer); }

// Held weakly, so the behaviour does not prolong the container's life; RunInjected locks it just
// for the injection.
void SilverfishBehavior::TakeContainer(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

void SilverfishBehavior::Run() {
    ::Verrin::Entities::Entity entity;
    ::Verrin::Entities::TryGetEntity(*this, entity);
    _entity = entity;
}

void SilverfishBehavior::Awake() {
    Run();
    randomChirpTimer = Engine::Random::Range(ChirpInterval.min, ChirpInterval.max);
    // One draw serves all three axes: a scale of 2 on each with r = -0.25 becomes 1.75 on each.
    const float r = Engine::Random::Range(-1.0f, 0.0f);
    if (Engine::Transform* parent = _silverFishParent.Get()) parent->SetLocalScale(parent->lossyScale() + Engine::Vector3(r, r, r));
}

void SilverfishBehavior::LateUpdate() {
    if (_isDead) return;
    // With a drawn wait of 8 s, the chirp comes on the first frame whose total reaches 8; the
    // excess is dropped and a new wait is drawn.
    chirpTimer += Engine::Time::deltaTime();
    if (chirpTimer < randomChirpTimer) return;
    PlayFromEntity(_chirpSound.Get(), 1.0f);
    chirpTimer = 0.0f;
    randomChirpTimer = Engine::Random::Range(ChirpInterval.min, ChirpInterval.max);
}

void SilverfishBehavior::PlayFromEntity(Audio::AudioAsset* audio, float volumeMultiplier) const {
    if (audio == nullptr || _entity.IsNull()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(_entity, *audio).WithVolumeMultiplier(volumeMultiplier).Play();
}

void SilverfishBehavior::SetSpeed(float speed) {
    if (SilverfishMover* mover = _mover.Get()) mover->SetSpeed(speed);
}

// Static, with by-value parameters, so the coroutine frame holds a handle instead of a raw this
// and keeps the action alive by itself. A destroyed or dead behaviour ends the routine before
// anything starts.
Engine::Routine SilverfishBehavior::RunInjected(Engine::Handle<SilverfishBehavior> self, std::shared_ptr<AI::Actions::BaseAction> action) {
    SilverfishBehavior* behavior = self.Get();
    if (behavior == nullptr || behavior->_isDead) co_return;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = behavior->_container.lock()) container->Inject(*action);
    // The wrapper runs on the behaviour itself, so disabling the silverfish stops it.
    co_yield behavior->StartAction(std::move(action), false);
}

std::shared_ptr<AI::Actions::BaseAction> SilverfishBehavior::MakeWander(int howOftenToIterate) const {
    auto wander = std::make_shared<Action::SilverFishWander>();
    wander->SamplePositionRetries = SamplePositionRetries;
    wander->SampleForwardDistance = SampleForwardDistance;
    wander->SampleRadius = SampleRadius;
    wander->AngleIncrement = AngleIncrement;
    wander->LayerMaskToCheck = _layersToCheck;
    wander->Entity = _entity;
    wander->HowOftenToIterate = howOftenToIterate;
    return wander;
}

Engine::Routine SilverfishBehavior::Idle() {
    SetSpeed(IdleSpeed);
    auto idle = std::make_shared<Action::SilverfishIdleAction>();
    idle->IdleTime = _idleTime;
    idle->SilverFishAnimator = _silverFish;
    return RunInjected(Engine::Handle<SilverfishBehavior>(this), std::move(idle));
}

// Leaves the speed alone: after RunAwayFromUser this wander still moves at 1.8.
Engine::Routine SilverfishBehavior::FindRandomPointAndMove() {
    return RunInjected(Engine::Handle<SilverfishBehavior>(this), MakeWander(Engine::Random::Range(15, 25)));
}

Engine::Routine SilverfishBehavior::RunAwayFromUser() {
    SetSpeed(RunAwaySpeed);
    // A count of 1 allows up to three runs, as the wander may make two more than its count.
    return RunInjected(Engine::Handle<SilverfishBehavior>(this), MakeWander(1));
}

Engine::Routine SilverfishBehavior::FollowTransform(Engine::Transform* transformToMoveTo) {
    auto follow = std::make_shared<Action::SilverfishFollowTransform>();
    follow->SetTarget(transformToMoveTo);
    return RunInjected(Engine::Handle<SilverfishBehavior>(this), std::move(follow));
}

Engine::Routine SilverfishBehavior::MoveToPos(Engine::Vector3 posToMoveTo) {
    auto move = std::make_shared<Action::SilverfishMoveToPos>();
    move->SetTarget(posToMoveTo);
    return RunInjected(Engine::Handle<SilverfishBehavior>(this), std::move(move));
}

void SilverfishBehavior::Kill() {
    if (Engine::Animator* animator = _silverFish.Get()) animator->SetBool(Dead(), true);
    PlayFromEntity(_deathSound.Get(), DeathVolumeMultiplier);
    if (_isDead) return;
    // Set before the action is stopped, so a routine begun in response to the stop already ends in
    // RunInjected.
    _isDead = true;
    ForceStopCurrentAction();
    // A wander leaves its last run to the mover, which would carry the body on.
    if (SilverfishMover* mover = _mover.Get()) mover->StopMoving();
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
