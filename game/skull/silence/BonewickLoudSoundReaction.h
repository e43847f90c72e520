#pragma once
// The skull flinches at loud noises. A scene component on the skull's object (beside its entity proxy,
// whose entity it is wired to at creation); the skull's entity must listen for sounds
// (EntitySoundListenerComponent) for the hearing to reach it.
//
// EntityHeardSoundEvent on the skull (order 0), unless its source is a playing sound (an enabled
// AudioClipComponent) or the skull itself: the loudness at the skull is
// (Loudness - 20 log10(max(Distance, _minDistance))) * (1 + d ((s + 1) / 2 - 1)), with d the
// directionality clamped to 0..1 and s the dot product of the sound's direction and the direction from
// the sound to the skull, times _earTrumpetSensitivityMultiplier while the ear trumpet is worn. The
// loudest of _loudnessReactions (ordered by rising MinLoudness) whose MinLoudness is below it is said at
// once and pushes its mood; during the cooldown (unscaled, a draw from _cooldownRange after a reaction)
// only a reaction after the last one can cut in.
//
// The ear trumpet: a wearable put into _earWearableSlot (its IsOccupied added) counts when its
// IdentifierComponent is _earTrumpetIdentifier; taken out, it no longer does. Subscribed while enabled.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/scavenger/WearableObject.h"
#include "game/skull/EntityEmotion.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/EntityMultiComponentEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

struct LoudnessReaction {
    float MinLoudness = 0.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> Reaction;
    ::WildWeave::EmotionalEffect EmotionalEffect;
};

class BonewickLoudSoundReaction final : public Verrin::Common::WiredComponent<BonewickLoudSoundReaction> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickLoudSoundReaction::_entity));
    }

    BonewickLoudSoundReaction();
    static void CopyFields(const BonewickLoudSoundReaction& from, BonewickLoudSoundReaction& to);

    // The loudness of a heard sound at the listener, before the ear trumpet.
    static float PerceivedLoudness(const Verrin::AI::EntityHeardSoundEvent& heard, float minDistance);

    float _earTrumpetSensitivityMultiplier = 3.0f;
    std::vector<LoudnessReaction> _loudnessReactions;
    Verrin::Common::Range _cooldownRange{1.0f, 1.5f};
    float _minDistance = 0.1f;
    Engine::Handle<Engine::Transform> _earWearableSlot;
    std::string _earTrumpetIdentifier;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    float cooldownTime() const noexcept { return _cooldownTime; }
    int lastReactionIndex() const noexcept { return _lastReactionIndex; }
    bool wearingEarTrumpet() const noexcept { return _wearingEarTrumpet; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Occupied = Scavenger_Update::WearableObject::IsOccupied;
    using OccupiedAdded = Verrin::Entities::Events::EntityMultiComponentAddedEvent<Verrin::Entities::ObjectKey, Occupied>;
    using OccupiedRemoved = Verrin::Entities::Events::EntityMultiComponentRemovedEvent<Verrin::Entities::ObjectKey, Occupied>;

    void OnHeard(Verrin::AI::EntityHeardSoundEvent& heard, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnWearablePutOn(OccupiedAdded& added);
    void OnWearableTakenOff(OccupiedRemoved& removed);

    Verrin::Entities::Entity _entity;
    float _cooldownTime = 0.0f;
    int _lastReactionIndex = 0;
    bool _wearingEarTrumpet = false;
    Verrin::Entities::Entity _subscribed;
    Verrin::Entities::Entity _subscribedSlot;
};

} // namespace WildWeave
