/*
 * Carries the skull's trip out of a window through a trigger callback, an event and two delayed
 * calls. ThrownOut places requests on the entity and schedules CleanUp, which withdraws those that
 * hold the skull back; the respawn event then reaches OnWasRespawned, which schedules CameBack to
 * withdraw the rest. _thrownOutWindow is true from the throw to that event and keeps further
 * trigger hits from starting another round. The requests are keyed by this component, so a removal
 * has to use the same key as its addition.
 */
#include "game/skull/thrown-reactions/BonewickThrownOutTheWindowReaction.h"

#include "engine/scene/ComponentTypes.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/concepts/physics-effects/PreventRespawnComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/services/AchievementManager.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/thrown-reactions/BonewickThrownOutEvent.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "packages/common/physics/ColliderEvents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Common::ColliderEvents::ColliderEvents;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::DontPlayConceptEffectsComponent;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

BonewickThrownOutTheWindowReaction::BonewickThrownOutTheWindowReaction() {
    // The static's initializer performs the registration on the first construction and later ones
    // skip it; the comma expression turns the call into a bool that can be stored.
    static const bool registered = (Engine::ComponentTypes::Register<BonewickThrownOutTheWindowReaction>(
                                        &BonewickThrownOutTheWindowReaction::CopyFields),
                                    true);
    (void)registered;
}

// Copies just the configured lines and the reservation request. The throw counter, the flags, the
// pending calls and the subscriptions are left as they are in the target.
void BonewickThrownOutTheWindowReaction::CopyFields(const BonewickThrownOutTheWindowReaction& from,
                                                    BonewickThrownOutTheWindowReaction& to) {
    to._firstTimeThrownOutTheWindowReactionAudio = from._firstTimeThrownOutTheWindowReactionAudio;
    to._repeatedThrownOutWindowReactionAudio = from._repeatedThrownOutWindowReactionAudio;
    to._respawnedAfterThrownOutWindowReactionAudio = from._respawnedAfterThrownOutWindowReactionAudio;
    to._igorSignThrownOutWindowReactionAudio = from._igorSignThrownOutWindowReactionAudio;
    to._reservationRequest = from._reservationRequest;
}

void BonewickThrownOutTheWindowReaction::OnEnable() {
    // _subscribed doubles as the guard against subscribing twice. When no entity was found this
    // part is skipped, yet the global and trigger subscriptions below are still made.
    if (_subscribed.IsNull() && !_entity.IsNull()) {
        _subscribed = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickThrownOutTheWindowReaction::OnWasRespawned>(_entity, this, 0);
    }
    if (!_listeningGlobally) {
        _listeningGlobally = true;
        EntityEvents::SubscribeTo<&BonewickThrownOutTheWindowReaction::OnIgorEnteredWithSign>(this, 0);
    }
    if (_listenedObject.Get() == nullptr) {
        _listenedObject = &sceneObject();
        ColliderEvents::AddTriggerListener(sceneObject(), static_cast<ITriggerEnterListener*>(this));
    }
}

void BonewickThrownOutTheWindowReaction::OnDisable() {
    if (!_subscribed.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickThrownOutTheWindowReaction::OnWasRespawned>(_subscribed, this);
        _subscribed = Entity::Null;
    }
    if (_listeningGlobally) {
        _listeningGlobally = false;
        EntityEvents::UnsubscribeFrom<&BonewickThrownOutTheWindowReaction::OnIgorEnteredWithSign>(this);
    }
    if (Engine::SceneObject* listened = _listenedObject.Get())
        ColliderEvents::RemoveTriggerListener(*listened, static_cast<ITriggerEnterListener*>(this));
    _listenedObject = nullptr;
    // _cleanup is not cancelled here, so a CleanUp still pending disposes the reservation once
    // more when it runs.
    _featureReservation.Dispose();
}

void BonewickThrownOutTheWindowReaction::OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent) {
    // Assigned rather than only set, so the latest sign decides: a sign naming another event
    // before the throw turns Igor's line off again.
    _igorReactionActive = entityEvent.ActiveSignEvent.Type() == Engine::TypeId::Of<BonewickThrownOutEvent>();
}

void BonewickThrownOutTheWindowReaction::OnOtherTriggerEnter(Engine::SceneObject&, Engine::Collider& otherCollider) {
    // Testing the flag first makes several colliders passing through the same window count as one
    // throw.
    if (_thrownOutWindow || otherCollider.sceneObject().name() != WindowName) return;
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    ThrownOut();
}

void BonewickThrownOutTheWindowReaction::ThrownOut() {
    const Verrin::Entities::ObjectKey key(this);
    // These four requests end in two stages: the respawn and in-use ones in CleanUp, the mute and
    // concept-effects ones in CameBack, after the skull has respawned.
    _entity.WantToAdd<PreventRespawnComponent>(key);
    _entity.WantToAdd<MuteSpeechComponent>(key);
    _entity.WantToAdd<IsBeingUsedComponent>(key);
    _entity.WantToAdd<DontPlayConceptEffectsComponent>(key);

    // Has to be read before the override goes on; afterwards the answer could no longer tell the
    // skull's own component from one that came with the override.
    _hadDelayComponent = _entity.Has<RespawnDelayDurationComponent>();
    _entity.AddOverride<RespawnDelayDurationComponent>(_delayOverride);

    // A refused reservation leaves both the counter and Igor's flag untouched. If the very first
    // throw is refused, the counter stays 0 and the next granted throw still gets the first-time
    // line.
    if (_featureReservation.TryTake(_entity, _reservationRequest)) {
        Verrin::Audio::AudioAsset* line = nullptr;
        // Igor's line wins over the counter but is counted too. If it is used on the first granted
        // throw, the counter goes from 0 to 1 and the next throw gets the repeated line.
        if (_igorReactionActive) {
            line = _igorSignThrownOutWindowReactionAudio.Get();
            _igorReactionActive = false;
        } else if (_thrownOutTheWindowCounter == 0) {
            line = _firstTimeThrownOutTheWindowReactionAudio.Get();
        } else {
            line = _repeatedThrownOutWindowReactionAudio.Get();
        }
        ++_thrownOutTheWindowCounter;
        ReactionLine::Options options;
        options.immediate = true;
        options.uninterruptible = true;
        options.forced = true;
        ReactionLine::Say(_entity, line, _featureReservation.Reserved(options));
    }

    // Set whether or not a line was said, and before the event is raised, so a listener that asks
    // thrownOutWindow() already gets true.
    _thrownOutWindow = true;
    Managers::Achievements::AchievementManager::UnlockAchievementDelay(Managers::Achievements::Achievements::THROW_BONEWICK_OUT_WINDOW,
                                                                     AchievementDelay);
    BonewickThrownOutEvent thrownOut;
    EntityEvents::Invoke(thrownOut);

    // Drops the cleanup of an earlier throw. With a respawn 3 seconds after one throw and a second
    // throw at 4, the old call would run at 5, one second into the new trip; the new one runs at
    // 9.
    _cleanup.Cancel();
    // The delayed call holds a handle instead of relying on this, and does nothing when the
    // component no longer resolves.
    const Engine::Handle<BonewickThrownOutTheWindowReaction> self(this);
    _cleanup = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
                                                              if (auto* reaction = self.Get()) reaction->CleanUp();
                                                          }),
                                                          CleanupDelay);
}

void BonewickThrownOutTheWindowReaction::CleanUp() {
    // Comes before the entity test so that the reservation is given up even when the skull has
    // been destroyed meanwhile.
    _featureReservation.Dispose();
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    _entity.WantToRemoveAll<WeightlessEffectComponent>();
    _entity.WantToRemoveAll<PhysicallyPinnedComponent>();
    _entity.WantToRemoveAll<IsAffectedByMagicComponent>();
    RevertAllConceptMultipliersEvent revert;
    EntityEvents::Invoke(revert, _entity, Entity::Null);
    const Verrin::Entities::ObjectKey key(this);
    // Withdrawn after the effects are stripped. At normal time scale this is 5 seconds after the
    // throw, and the 7.5 second respawn delay puts the return at about 12.5 seconds.
    _entity.WantToRemove<IsBeingUsedComponent>(key);
    _entity.WantToRemove<PreventRespawnComponent>(key);
}

void BonewickThrownOutTheWindowReaction::OnWasRespawned(WasRespawnedEvent&) {
    // Respawns that did not follow a window throw stop here, so they bring no come-back line.
    if (!_thrownOutWindow) return;
    _thrownOutWindow = false;
    _comeback.Cancel();
    const Engine::Handle<BonewickThrownOutTheWindowReaction> self(this);
    _comeback = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
                                                               if (auto* reaction = self.Get()) reaction->CameBack();
                                                           }),
                                                           ComebackDelay);
}

void BonewickThrownOutTheWindowReaction::CameBack() {
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    const Verrin::Entities::ObjectKey key(this);
    // The line below is said without the forced option, so this component's own mute request is
    // withdrawn first.
    _entity.WantToRemove<MuteSpeechComponent>(key);
    // The second argument is true when the skull had no delay component before the throw, so that
    // none is left behind.
    _entity.RemoveOverride<RespawnDelayDurationComponent>(_delayOverride, !_hadDelayComponent);
    _entity.WantToRemove<DontPlayConceptEffectsComponent>(key);
    ReactionLine::Say(_entity, _respawnedAfterThrownOutWindowReactionAudio.Get());
}

} // namespace WildWeave
