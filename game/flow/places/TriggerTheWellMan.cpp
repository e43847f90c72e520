/*
 * A contact passes the checks in OnTriggerEnter and then becomes the routine Answer, which waits
 * and takes one of three branches: the bucket, a spoken line, or silence for the story.
 * _canTrigger is the lock between the two: OnTriggerEnter clears it and Answer or OnDisable sets
 * it again, so one answer runs at a time. _answering tells OnDisable whether a routine was cut
 * short. Alongside, a reservation subscription held from OnEnable to OnDisable can silence the
 * current line through _audioSourceForWell without changing the routine's timing.
 */
#include "game/flow/places/TriggerTheWellMan.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/skull/IgnoreWellGuyTriggerComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/IdentifierComponent.h"

namespace Verrin::WildWeave {

using ::WildWeave::FeatureReservations;

namespace {

using ChangedHandler = ::WildWeave::FeatureReservationChangedEventHandler;

} // namespace

// A failed lookup is tolerated: Answer tries again before playing a line if _entity is still null.
void TriggerTheWellMan::Awake() { Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity); }

void TriggerTheWellMan::OnEnable() {
    ::WildWeave::FeatureType* featureType = _featureType.Get();
    int32_t index = 0;
    if (featureType == nullptr || !FeatureReservations::TryGetFeatureIndex(featureType, index)) {
        Engine::Log::Error("TriggerTheWellMan has no registered feature type: nothing holds the stage against it.", this);
        return;
    }
    FeatureReservations::SubscribeToFeatureReservationChangedEvent(
        Entities::Entity::World, featureType, ChangedHandler::From<&TriggerTheWellMan::OnFeatureReservationChanged>(this));
    // Kept apart from _featureType, which SetReferences can change, so that OnDisable unsubscribes
    // from the type that was really subscribed. It stays empty after the early return above, and
    // OnDisable then has nothing to remove.
    _subscribedFeature = featureType;
}

void TriggerTheWellMan::OnDisable() {
    if (::WildWeave::FeatureType* featureType = _subscribedFeature.Get())
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
            Entities::Entity::World, featureType,
            ChangedHandler::From<&TriggerTheWellMan::OnFeatureReservationChanged>(this));
    _subscribedFeature = {};
    // The answer's routine stops with the component: drop the contact instead of staying disarmed.
    if (_answering) {
        // A trigger disarmed by an empty line list has _answering false, so it skips this block
        // and stays disarmed across a disable.
        _answering = false;
        _canTrigger = true;
    }
}

void TriggerTheWellMan::OnFeatureReservationChanged(Entities::Entity, const ::WildWeave::FeatureType*, bool isReserved,
                                                    ::WildWeave::FeatureReservation*) {
    // A release does nothing here: a stopped line is not resumed. The validity test covers
    // reservations made before the first line.
    if (isReserved && _audioSourceForWell.IsValid()) _audioSourceForWell.Stop();
}

void TriggerTheWellMan::OnTriggerEnter(Engine::Collider& other) {
    if (IsIgnored(other)) return;
    const ::WildWeave::WellFunctionality* well = _wellFunctionality.Get();
    // A missing well counts as not finished.
    if (!_canTrigger || (well != nullptr && well->WellGuyFinished()) || IsFeatureReserved()) return;
    // Cleared before the routine starts, so a second object landing during the start delay is
    // turned away.
    _canTrigger = false;
    // The routine outlives this call, so it gets a handle instead of the collider reference, which
    // may be gone after the delay.
    StartRoutine(Answer(Engine::Handle<Engine::SceneObject>(&other.sceneObject())));
}

bool TriggerTheWellMan::IsIgnored(const Engine::Collider& other) const {
    Entities::Entity entity;
    // A collider without an entity can carry neither marker, so it counts as a contact.
    if (!Entities::TryGetEntity(static_cast<const Engine::Component&>(other), entity)) return false;
    if (entity.Has<::WildWeave::IgnoreWellGuyTriggerComponent>()) return true; // enabled ones only
    Verrin::Voice::IdentifierComponent identifier;
    return entity.TryGet(identifier) && identifier.ID == _boneIdentifier;
}

bool TriggerTheWellMan::IsFeatureReserved() const {
    const ::WildWeave::FeatureType* featureType = _featureType.Get();
    return featureType != nullptr && FeatureReservations::IsFeatureReserved(Entities::Entity::World, featureType);
}

Engine::Routine TriggerTheWellMan::Answer(Engine::Handle<Engine::SceneObject> colliderObject) {
    _answering = true;
    co_yield Engine::WaitForSeconds{_delayStartClip};

    // Only the first fall takes this branch; nothing here clears _hasBucketHit, so later falls of
    // the bucket get a line like any other object.
    if (_bucketObject.Get() != nullptr && colliderObject == _bucketObject && !_hasBucketHit) {
        _hasBucketHit = true;
        co_yield Engine::WaitForSeconds{BucketRearmDelay};
        _canTrigger = true;
    } else if (!_isInStoryTrigger) {
        if (_audioAssetsManInTheWell.empty()) {
            // Nothing to say, ever: the trigger stays disarmed.
            _answering = false;
            co_return;
        }
        Audio::AudioAsset* line = _audioAssetsManInTheWell[static_cast<std::size_t>(_numberOfClip)].Get();
        // Advanced even when the entry is empty, so a gap cannot block the lines after it. With
        // three lines the index runs 0, 1, 2, 0.
        _numberOfClip = (_numberOfClip + 1) % static_cast<int32_t>(_audioAssetsManInTheWell.size());
        float length = 0.0f;
        if (line != nullptr) {
            if (_entity.IsNull()) Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
            _audioSourceForWell = ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*line)
                                      .WithPosition(transform().position())
                                      .SpawnedBy(_entity);
            length = _audioSourceForWell.Duration();
        } else {
            Engine::Log::Error("TriggerTheWellMan has an empty line; it is skipped.", this);
        }
        // An empty entry leaves length at 0, so the trigger re-arms without a wait.
        if (length > 0.0f) co_yield Engine::WaitForSeconds{length};
        _canTrigger = true;
    } else {
        // The story has the well: this contact is dropped, later ones are heard again.
        _canTrigger = true;
    }
    _answering = false;
}

} // namespace Verrin::WildWeave
