#pragma once
// The skull's answers to wearables put on it: a scene component on the skull's object (beside its entity
// proxy). While enabled it watches every WearablePutOnEvent (After band, order 0). When the event's
// target (the slot) has the same root parent as its own entity, and the event's source (the wearable)
// carries an IdentifierComponent whose ID names a row, that row's clip is spoken as a line of its entity.
// A wearable put on another character, one without an identifier or with an unlisted one, and a row
// without a clip change nothing.
//
// _responseMap is built from _wearableResponseReactions when the component is created (Awake): a later
// row with the same name replaces an earlier one. Without an entity proxy on its object it does nothing
// (logged at Awake). Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class EquippedWearableResponseReaction final : public Engine::SceneComponent {
public:
    struct ResponseReaction {
        std::string Name;
        Engine::Handle<Verrin::Audio::AudioAsset> ReactionClip;
    };

    EquippedWearableResponseReaction();
    static void CopyFields(const EquippedWearableResponseReaction& from, EquippedWearableResponseReaction& to);

    std::vector<ResponseReaction> _wearableResponseReactions;

    // The clip for a wearable's identifier; null when none is mapped.
    Verrin::Audio::AudioAsset* ResponseFor(const std::string& name) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWearablePutOn(WearablePutOnEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

    Verrin::Entities::Entity _entity;
    std::unordered_map<std::string, Engine::Handle<Verrin::Audio::AudioAsset>> _responseMap;
    bool _subscribed = false;
};

} // namespace WildWeave
