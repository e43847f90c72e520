/*
 * Runs one coroutine per fall out of the window, from the shout through a fixed delay and a
 * polling wait to the landing line. OnFalling starts it, while OnCollisionEnter runs beside it and
 * shares two flags with it: _isFalling opens the fall and _hasPotentiallyLanded closes the chance
 * of an impact sound. The startup record decides which landing line is chosen, and it is marked
 * after that choice.
 */
#include "game/skull/courtyard-reactions/BonewickThrownOutCourtyardWindowReaction.h"

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/skull/courtyard-reactions/LineOptions.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/common/physics/PhysicsBody.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

BonewickThrownOutCourtyardWindowReaction::BonewickThrownOutCourtyardWindowReaction() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickThrownOutCourtyardWindowReaction>(
                                        &BonewickThrownOutCourtyardWindowReaction::CopyFields),
                                    true);
    (void)registered;
}

// Carries over the eight tunables. The fall flags, the save record and the subscription are left
// out, so a copy does not inherit a fall in progress.
void BonewickThrownOutCourtyardWindowReaction::CopyFields(const BonewickThrownOutCourtyardWindowReaction& from,
                                                          BonewickThrownOutCourtyardWindowReaction& to) {
    to._fallingFromWindowReaction = from._fallingFromWindowReaction;
    to._landedReactionFirstTime = from._landedReactionFirstTime;
    to._landedReaction = from._landedReaction;
    to._landedReactionRespawn = from._landedReactionRespawn;
    to._impactAudio = from._impactAudio;
    to._delayUntilPossibleLandingReaction = from._delayUntilPossibleLandingReaction;
    to._maxWaitForBonewickBeingStill = from._maxWaitForBonewickBeingStill;
    to._magnitudeThresholdForStillness = from._magnitudeThresholdForStillness;
}

// The record is optional, so the uses of _startupSaveData in this class check it for null first.
void BonewickThrownOutCourtyardWindowReaction::InjectMembers(Engine::DI::Injector& in) { in.Optional(_startupSaveData); }

void BonewickThrownOutCourtyardWindowReaction::OnEnable() {
    // A non-null _subscribed means the handler is already attached; without this check a repeated
    // enable would subscribe it twice.
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickThrownOutCourtyardWindowReaction::OnFalling>(_entity, this, 0);
}

void BonewickThrownOutCourtyardWindowReaction::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickThrownOutCourtyardWindowReaction::OnFalling>(_subscribed, this);
    _subscribed = Entity::Null;
}

void BonewickThrownOutCourtyardWindowReaction::OnFalling(SkullFallingCourtyardWindowEvent& falling) {
    StartRoutine(Fall(falling.InitialSpawnAfterSceneLoad));
}

// Being held counts as landed whatever the speed. A skull without a physics body also counts as
// still, so the wait in Fall cannot hang on a missing body.
bool BonewickThrownOutCourtyardWindowReaction::IsStillOrHeld() const {
    if (_entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) return true;
    Verrin::Common::PhysicsBody body;
    return !Verrin::Entities::Components::TryGetPhysicsBody(_entity, body) ||
           body.velocity().magnitude() < _magnitudeThresholdForStillness;
}

void BonewickThrownOutCourtyardWindowReaction::MarkVisited() {
    if (_startupSaveData != nullptr) _startupSaveData->HasVisitedCourtyard = true;
}

Engine::Routine BonewickThrownOutCourtyardWindowReaction::Fall(bool initialSpawnAfterSceneLoad) {
    _isFalling = true;
    _hasPotentiallyLanded = false;
    // The options read immediate, not uninterruptible, forced.
    ReactionLine::Say(_entity, _fallingFromWindowReaction.Get(), LineOptions(true, false, true));
    co_yield Engine::WaitForSeconds{_delayUntilPossibleLandingReaction};
    // Closes the thud window even if nothing was hit, so a collision after the delay stays silent.
    _hasPotentiallyLanded = true;
    float waited = 0.0f;
    // The condition is tested before the first yield, so a skull that is already quiet and still
    // gets its line without waiting another frame. Speaking blocks too, which keeps the landing
    // line from cutting off the shout.
    while (SkullReactionGates::IsSpeaking(_entity) || !IsStillOrHeld()) {
        co_yield nullptr;
        waited += Engine::Time::deltaTime();
        // With the defaults of 3 and 5 seconds, the fall gives up a little over 8 seconds after
        // the shout. The visit is still recorded, so a later fall no longer gets the first-time
        // line.
        if (waited > _maxWaitForBonewickBeingStill) {
            MarkVisited();
            _isFalling = false;
            co_return;
        }
    }
    Verrin::Audio::AudioAsset* line = nullptr;
    // Without a save record each fall counts as the first one.
    if (_startupSaveData == nullptr || !_startupSaveData->HasVisitedCourtyard) line = _landedReactionFirstTime.Get();
    else if (initialSpawnAfterSceneLoad) line = _landedReaction.Get();
    else line = _landedReactionRespawn.Get();
    ReactionLine::Say(_entity, line, LineOptions(true));
    // Must stay after the choice of line: set earlier, the flag would rule out the first-time line
    // whenever a record exists.
    MarkVisited();
    _isFalling = false;
}

void BonewickThrownOutCourtyardWindowReaction::OnCollisionEnter(const Engine::Collision& collision) {
    if (!_isFalling || _hasPotentiallyLanded) return;
    // Set before the speed and layer tests, so a soft first touch uses up the chance and a harder
    // bounce after it makes no sound.
    _hasPotentiallyLanded = true;
    const Engine::SceneObject* other = collision.sceneObject();
    // The comparison is inclusive: a relative speed of exactly 10 is silent, 10.1 on the right
    // layer thuds.
    if (collision.relativeVelocity().magnitude() <= ImpactSpeed || other == nullptr || other->layer() != ImpactLayer) return;
    const Engine::Transform* skull = Verrin::Entities::Components::GetTransform(_entity);
    // Emitted with a null entity and a position in place of a speaker; if the skull has no
    // transform, no position is passed.
    ReactionLine::Emit(Entity::Null, _impactAudio.Get(),
                       skull != nullptr ? std::optional<Engine::Vector3>(skull->position()) : std::nullopt);
}

} // namespace WildWeave
