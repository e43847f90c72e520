/*
 * Maps wearable identifiers to clips and speaks the matching one when a wearable is put on the
 * skull's own character. Awake prepares the map and the entity, and OnEnable and OnDisable then
 * open and close the subscription that leads to OnWearablePutOn. The order matters, because
 * OnEnable subscribes only if Awake found an entity.
 */
#include "game/skull/responses/EquippedWearableResponseReaction.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/responses/ResponseReaction.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/IdentifierComponent.h"

namespace WildWeave {

EquippedWearableResponseReaction::EquippedWearableResponseReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EquippedWearableResponseReaction>(&EquippedWearableResponseReaction::CopyFields), true);
    (void)registered;
}

// Only the authored rows are copied; the map, entity and subscription flag belong to each instance
// and are set up by its own Awake and OnEnable.
void EquippedWearableResponseReaction::CopyFields(const EquippedWearableResponseReaction& from, EquippedWearableResponseReaction& to) {
    to._wearableResponseReactions = from._wearableResponseReactions;
}

// Null also covers a name that is mapped to a row whose clip is empty.
Verrin::Audio::AudioAsset* EquippedWearableResponseReaction::ResponseFor(const std::string& name) const {
    const auto it = _responseMap.find(name);
    return it == _responseMap.end() ? nullptr : it->second.Get();
}

void EquippedWearableResponseReaction::Awake() {
    _responseMap.clear();
    // The map is a snapshot: rows changed after Awake have no effect on the answers.
    for (const ResponseReaction& row : _wearableResponseReactions) _responseMap[row.Name] = row.ReactionClip;
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The wearable answers on '" + sceneObject().name() + "' have no entity proxy on their object.");
}

void EquippedWearableResponseReaction::OnEnable() {
    // The flag keeps subscribing and unsubscribing paired, so a repeated call cannot add the
    // handler twice.
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    Verrin::Entities::Events::EntityEvents::SubscribeTo<&EquippedWearableResponseReaction::OnWearablePutOn>(this, 0);
}

void EquippedWearableResponseReaction::OnDisable() {
    // Reached without a subscription when the entity was missing at OnEnable.
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&EquippedWearableResponseReaction::OnWearablePutOn>(this);
}

void EquippedWearableResponseReaction::OnWearablePutOn(WearablePutOnEvent&, Verrin::Entities::Entity target,
                                                       Verrin::Entities::Entity source) {
    // Roots are compared because the target is a slot, not the skull itself; both only need to
    // hang under the same character.
    if (target.IsNull() || source.IsNull() || target.GetRootParent() != _entity.GetRootParent()) return;
    Verrin::Voice::IdentifierComponent identifier;
    if (!source.TryGet(identifier)) return;
    const auto it = _responseMap.find(identifier.ID);
    if (it == _responseMap.end()) return;
    // A row without a clip gets this far and ends silently in SpeakAsLineOf.
    SpeakAsLineOf(_entity, it->second);
}

} // namespace WildWeave
