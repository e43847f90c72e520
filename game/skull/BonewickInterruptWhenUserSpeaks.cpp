/*
 * Listens for player speech anywhere and silences the skull unless one of two protections holds.
 * Awake looks up the Skull and the entity, and OnEnable subscribes only when both were found.
 * OnUserSpeaking then asks whether the entity's speech is protected, first by component and then
 * by feature reservation, and stops the Skull if neither applies.
 */
#include "game/skull/BonewickInterruptWhenUserSpeaks.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/skull/Skull.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickInterruptWhenUserSpeaks::BonewickInterruptWhenUserSpeaks() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickInterruptWhenUserSpeaks>(&BonewickInterruptWhenUserSpeaks::CopyFields), true);
    (void)registered;
}

void BonewickInterruptWhenUserSpeaks::CopyFields(const BonewickInterruptWhenUserSpeaks& from, BonewickInterruptWhenUserSpeaks& to) {
    to._featureType = from._featureType;
}

void BonewickInterruptWhenUserSpeaks::Awake() {
    _skull = sceneObject().GetComponent<Skull>();
    if (!_skull) Engine::Log::Error("The user-speech interrupt on '" + sceneObject().name() + "' has no Skull on its object.");
    // Checked even when the Skull is missing, so one run reports both setup errors.
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The user-speech interrupt on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void BonewickInterruptWhenUserSpeaks::OnEnable() {
    if (_subscribed || !_skull || _entity.IsNull()) return;
    _subscribed = true;
    // Registered without an entity, unlike the skull's emotion listeners, so speech events reach
    // it whichever entity they are raised on.
    Verrin::Entities::Events::EntityEvents::SubscribeTo<&BonewickInterruptWhenUserSpeaks::OnUserSpeaking>(this, 0);
}

void BonewickInterruptWhenUserSpeaks::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&BonewickInterruptWhenUserSpeaks::OnUserSpeaking>(this);
}

void BonewickInterruptWhenUserSpeaks::OnUserSpeaking(Verrin::Speech::UserSpeakingEvent&) {
    Skull* skull = _skull.Get();
    if (skull == nullptr || _entity.IsNull()) return;
    if (_entity.Has<SpeechCantBeInterruptedByUserComponent>()) return;
    // With no feature type set, the reservation lookup is skipped and only the component tested
    // above can protect the line.
    if (const FeatureType* feature = _featureType.Get(); feature != nullptr && FeatureReservations::IsFeatureReserved(_entity, feature))
        return;
    skull->stopTalking();
}

} // namespace WildWeave
