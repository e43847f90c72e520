/*
 * Runs the skull's dunking reaction as one coroutine steered by flags that event handlers set.
 * Component events on the skull raise and lower _isDrowning and, on a new dunk, start Drown, which
 * polls that flag once a frame. A global event sets _igorOverrideActive, which Drown uses up when
 * it picks its closing line. The reservation is taken before the coroutine starts, because its
 * lines are spoken under it.
 */
#include "game/skull/touch-reactions/BonewickPotDrowningReaction.h"

#include "engine/scene/ComponentTypes.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

BonewickPotDrowningReaction::BonewickPotDrowningReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickPotDrowningReaction>(&BonewickPotDrowningReaction::CopyFields), true);
    (void)registered;
}

// Copies the eight settings alone; entity, subscriptions, flags, routine and reservation belong to
// one live instance. A new setting has to be added here and in the field table.
void BonewickPotDrowningReaction::CopyFields(const BonewickPotDrowningReaction& from, BonewickPotDrowningReaction& to) {
    to._timeToStartDrowning = from._timeToStartDrowning;
    to._durationToStayUnconscious = from._durationToStayUnconscious;
    to._afterQuickDipReaction = from._afterQuickDipReaction;
    to._drowningReaction = from._drowningReaction;
    to._afterDrowningReaction = from._afterDrowningReaction;
    to._afterUnconsciousDrowningReaction = from._afterUnconsciousDrowningReaction;
    to._igorDrowningReaction = from._igorDrowningReaction;
    to._reservationRequest = from._reservationRequest;
}

void BonewickPotDrowningReaction::OnEnable() {
    // _subscribed records the entity listened to, so OnDisable unsubscribes from that one whatever
    // _entity holds by then.
    if (_subscribed.IsNull() && !_entity.IsNull()) {
        _subscribed = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickPotDrowningReaction::OnDrowningAdded>(_entity, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickPotDrowningReaction::OnDrowningRemoved>(_entity, this, 0);
    }
    if (!_listeningGlobally) {
        _listeningGlobally = true;
        EntityEvents::SubscribeTo<&BonewickPotDrowningReaction::OnIgorEnteredWithSign>(this, 0);
    }
}

void BonewickPotDrowningReaction::OnDisable() {
    if (!_subscribed.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickPotDrowningReaction::OnDrowningAdded>(_subscribed, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickPotDrowningReaction::OnDrowningRemoved>(_subscribed, this);
        _subscribed = Entity::Null;
    }
    if (_listeningGlobally) {
        _listeningGlobally = false;
        EntityEvents::UnsubscribeFrom<&BonewickPotDrowningReaction::OnIgorEnteredWithSign>(this);
    }
    _drowningRoutine = nullptr;
    _featureReservation.Dispose();
}

void BonewickPotDrowningReaction::OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent) {
    // Each sign overwrites the flag, so a later sign naming another event takes the request back.
    _igorOverrideActive = entityEvent.ActiveSignEvent.Type() == Engine::TypeId::Of<SkullDrowningReactionTriggeredEvent>();
}

void BonewickPotDrowningReaction::OnDrowningRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsDrowningComponent>&) {
    _isDrowning = false;
}

void BonewickPotDrowningReaction::OnDrowningAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsDrowningComponent>&) {
    _isDrowning = true;
    // A running sequence can be cancelled only in its closing window. The stop comes before the
    // IsRunning check below, which would otherwise drop this dunk.
    if (_canCancelRoutine && _drowningRoutine.IsRunning()) {
        StopRoutine(_drowningRoutine);
        _featureReservation.Dispose();
    }
    if (_drowningRoutine.IsRunning()) return;
    // A refusal is not retried while the skull stays under, since the request is made only when
    // the component appears.
    if (!_featureReservation.IsHeld() && !_featureReservation.TryTake(_entity, _reservationRequest)) return;
    _drowningRoutine = StartRoutine(Drown());
}

void BonewickPotDrowningReaction::Say(Verrin::Audio::AudioAsset* line, bool forced) {
    ReactionLine::Options options;
    options.immediate = !forced;
    options.uninterruptible = true;
    options.forced = forced;
    ReactionLine::Say(_entity, line, _featureReservation.Reserved(options));
}

Engine::Routine BonewickPotDrowningReaction::Drown() {
    // Whichever way the sequence ends, stopped included, its reservation goes with it.
    struct Release {
        ReactionReservation& reservation;
        ~Release() { reservation.Dispose(); }
    } release{_featureReservation};

    _canCancelRoutine = false;
    const float wentUnder = VerrinTime::realtimeSinceStartup();
    const float drowningTime = Verrin::Common::GetRandom(_timeToStartDrowning);
    while (_isDrowning && VerrinTime::realtimeSinceStartup() - wentUnder < drowningTime) co_yield nullptr;

    // Both ends of the wait arrive here. With the default 1.5 s, a skull out at 1.2 s takes this
    // branch, and one still under at 1.5 s goes on.
    if (!_isDrowning) {
        Say(_afterQuickDipReaction.Get(), false);
        co_return;
    }

    SkullDrowningReactionTriggeredEvent triggered;
    EntityEvents::Invoke(triggered, _entity, _entity);
    bool lineStarted = false;
    bool unconscious = false;
    // One step at most per frame: wait for silence and speak, wait for the line to end and sleep,
    // then watch for waking, which clears both flags and starts over. The yield after Say gives
    // the line a frame before IsSpeaking is asked again.
    while (_isDrowning) {
        if (!lineStarted && !SkullReactionGates::IsSpeaking(_entity)) {
            Say(_drowningReaction.Get(), false);
            lineStarted = true;
        } else if (lineStarted && !unconscious && !SkullReactionGates::IsSpeaking(_entity)) {
            unconscious = true;
            if (!_entity.Has<IsSleepingComponent>()) _entity.Add(IsSleepingComponent{});
        } else if (unconscious && !SkullReactionGates::IsSleeping(_entity)) {
            unconscious = false;
            lineStarted = false;
        }
        co_yield nullptr;
    }

    EntitySpeechInterruptedEvent interrupted;
    EntityEvents::Invoke(interrupted, _entity, _entity);
    // Read afresh because the local flag can be stale: a skull woken just as it was pulled out
    // still has it true.
    unconscious = SkullReactionGates::IsSleeping(_entity);
    Verrin::Audio::AudioAsset* afterLine =
        unconscious ? _afterUnconsciousDrowningReaction.Get() : _afterDrowningReaction.Get();
    // The line is settled before the wait below, so waking early does not change it. A sign that
    // comes during that wait counts for the next drowning.
    if (_igorOverrideActive) {
        afterLine = _igorDrowningReaction.Get();
        _igorOverrideActive = false;
    }

    if (unconscious) {
        // The length is drawn once, but its start moves while the skull is under again. With a
        // draw of 3 s and a second dunk from 1 s to 2 s, it stays out until about 5 s.
        float pulledOut = VerrinTime::realtimeSinceStartup();
        const float outCold = Verrin::Common::GetRandom(_durationToStayUnconscious);
        while (VerrinTime::realtimeSinceStartup() - pulledOut < outCold && SkullReactionGates::IsSleeping(_entity)) {
            if (_isDrowning) pulledOut = VerrinTime::realtimeSinceStartup();
            co_yield nullptr;
        }
    }

    Say(afterLine, true);
    _featureReservation.Dispose();
    co_yield VerrinTime::WaitForSecondsRealtime(WakeDelay);
    _entity.Remove<IsSleepingComponent>();
    // From here a new dunk may replace this sequence; one during the wake delay above could not.
    _canCancelRoutine = true;
    co_yield VerrinTime::WaitForSecondsRealtime(RestartWindow);
}

} // namespace WildWeave
