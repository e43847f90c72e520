/*
 * Ties a zone to two event sources: transitions raised on its own entity, and the music player's
 * events, which are not bound to an entity. Awake finds the entity, OnEnable subscribes and
 * OnDisable undoes it, with _listening keeping the two paired. The music handler writes the shared
 * flag that the transition handler reads before it touches the mixer.
 */
#include "game/ambience/AmbianceZone.h"

#include "engine/core/EngineState.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

namespace {
struct AmbianceZoneStaticState {
    bool isInOverride = false;
};

AmbianceZoneStaticState& AmbianceZoneStatics() {
    return Engine::EngineState::Get<AmbianceZoneStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool AmbianceZone::IsInOverride() noexcept { return AmbianceZoneStatics().isInOverride; }

void AmbianceZone::SetIsInOverride(bool value) noexcept { AmbianceZoneStatics().isInOverride = value; }

// Does nothing more when the disable callback has already run, since _listening is then false.
AmbianceZone::~AmbianceZone() { OnDisable(); }

void AmbianceZone::Awake() { Verrin::Entities::TryGetEntity(sceneObject(), _entity); }

void AmbianceZone::OnEnable() {
    if (_listening) return;
    _listening = true;
    // Remembered apart from _entity, so that OnDisable unsubscribes from the very entity used
    // here.
    _subscribed = _entity;
    // A null entity skips only this subscription; the music player is still heard.
    if (!_subscribed.IsNull()) EntityEventListenerDelegateExtensions::SubscribeTo<&AmbianceZone::OnTransition>(_subscribed, this, 0);
    EntityEvents::SubscribeTo<&AmbianceZone::OnMusicPlayer>(this, 0);
}

void AmbianceZone::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (!_subscribed.IsNull()) EntityEventListenerDelegateExtensions::UnsubscribeFrom<&AmbianceZone::OnTransition>(_subscribed, this);
    EntityEvents::UnsubscribeFrom<&AmbianceZone::OnMusicPlayer>(this);
}

void AmbianceZone::OnTransition(AmbianceZoneTransitionEvent&) {
    // A transition that arrives while the flag is set is dropped, not queued.
    if (IsInOverride()) return;
    if (Engine::AudioMixerSnapshot* snapshot = _snapshot.Get()) snapshot->TransitionTo(_snapShotTransitionTime);
}

// Each enabled zone writes the same value for one event, so the repeated writes agree.
void AmbianceZone::OnMusicPlayer(MusicPlayerOnEvent& music) { SetIsInOverride(!music.Reversed); }

} // namespace WildWeave
