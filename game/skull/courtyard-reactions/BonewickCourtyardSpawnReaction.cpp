/*
 * Picks and speaks the skull's greeting for a courtyard spawn event. Injection takes a snapshot of
 * the teleport outcome, OnEnable attaches the handler to the skull's entity, and OnSpawned then
 * either declines, schedules a delayed line or speaks at once. The snapshot is not refreshed
 * later, so one skull treats every spawn event it gets the same way.
 */
#include "game/skull/courtyard-reactions/BonewickCourtyardSpawnReaction.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/skull/courtyard-reactions/LineOptions.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

BonewickCourtyardSpawnReaction::BonewickCourtyardSpawnReaction() {
    // The static local is initialised once, so the type is registered when the first instance is
    // constructed and later instances skip it.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickCourtyardSpawnReaction>(&BonewickCourtyardSpawnReaction::CopyFields), true);
    (void)registered;
}

void BonewickCourtyardSpawnReaction::CopyFields(const BonewickCourtyardSpawnReaction& from, BonewickCourtyardSpawnReaction& to) {
    to._delayUntilReaction = from._delayUntilReaction;
    to._trainstopRespawn = from._trainstopRespawn;
    to._initialCourtyardSpawn = from._initialCourtyardSpawn;
    to._courtyardRespawn = from._courtyardRespawn;
    to._initialPortalCircleSpawn = from._initialPortalCircleSpawn;
    to._portalCircleRespawn = from._portalCircleRespawn;
}

void BonewickCourtyardSpawnReaction::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_sessionSaveData);
    _flag = _sessionSaveData != nullptr ? _sessionSaveData->Flag : ReturnFromTeleportSceneFlag::None;
}

void BonewickCourtyardSpawnReaction::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    // Remembered separately so that OnDisable detaches from the very entity the handler was
    // attached to; it also marks the subscription as live.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::Implement<&BonewickCourtyardSpawnReaction::OnSpawned>(_entity, this, 0);
}

void BonewickCourtyardSpawnReaction::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&BonewickCourtyardSpawnReaction::OnSpawned>(_subscribed, this);
    _subscribed = Verrin::Entities::Entity::Null;
}

// OnDisable leaves a scheduled greeting alone; it is cancelled here because its callback uses this
// object.
void BonewickCourtyardSpawnReaction::OnDestroy() { _greeting.Cancel(); }

void BonewickCourtyardSpawnReaction::OnSpawned(BonewickCourtyardSpawnEvent& spawned) {
    // Returns before ConsumeEvent, so the event stays available to other handlers.
    if (_flag != ReturnFromTeleportSceneFlag::None) return;
    const ReactionLine::Options immediate = LineOptions(true);
    if (spawned.InitialSpawnAfterSceneLoad) {
        // Stays null for a first spawn at the train stop: nothing is scheduled, yet the event is
        // still consumed below.
        Engine::Handle<Verrin::Audio::AudioAsset> line;
        if (spawned.CourtyardSpawn == CourtyardSpawns::PortalCircle) line = _initialPortalCircleSpawn;
        else if (spawned.CourtyardSpawn == CourtyardSpawns::CourtyardCenter) line = _initialCourtyardSpawn;
        if (line.Get() != nullptr) {
            _greeting.Cancel();
            // The callback captures the handle, not the raw pointer, and resolves it again when
            // the delay (3 seconds by default) is over.
            _greeting = Verrin::Common::DelayedInvoke::DelayScaled(
                Engine::Action::FromLambda(this, [this, line, immediate] { ReactionLine::Say(_entity, line.Get(), immediate); }),
                _delayUntilReaction);
        }
    } else {
        Verrin::Audio::AudioAsset* line = nullptr;
        switch (spawned.CourtyardSpawn) {
        case CourtyardSpawns::Trainstop: line = _trainstopRespawn.Get(); break;
        case CourtyardSpawns::PortalCircle: line = _portalCircleRespawn.Get(); break;
        case CourtyardSpawns::CourtyardCenter: line = _courtyardRespawn.Get(); break;
        }
        if (line != nullptr) ReactionLine::Say(_entity, line, immediate);
    }
    Verrin::Entities::Events::EntityEvents::ConsumeEvent();
}

} // namespace WildWeave
