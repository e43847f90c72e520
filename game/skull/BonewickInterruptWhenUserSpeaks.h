#pragma once
// The skull falls silent when the player speaks: on UserSpeakingEvent from any entity (After band,
// order 0) it calls stopTalking on the Skull of its own object, which ends any line, uninterruptible
// or not, and drops a waiting one. Nothing happens while the skull's entity has an enabled
// SpeechCantBeInterruptedByUserComponent (set by whoever protects a line, e.g. a riddle's question), or
// while an active reservation of that entity covers _featureType (unset: no reservation protects).
// Without a Skull or an entity proxy on its object it does nothing (logged at Awake). Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/features/FeatureType.h"
#include "packages/entities/core/Entity.h"
#include "packages/speech/SpeechEvents.h"

namespace WildWeave {

class Skull;

// On the speaker's entity while what it says must not be cut off by the player's speech.
struct SpeechCantBeInterruptedByUserComponent {};

class BonewickInterruptWhenUserSpeaks final : public Engine::SceneComponent {
public:
    BonewickInterruptWhenUserSpeaks();
    static void CopyFields(const BonewickInterruptWhenUserSpeaks& from, BonewickInterruptWhenUserSpeaks& to);

    Engine::Handle<FeatureType> _featureType;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserSpeaking(Verrin::Speech::UserSpeakingEvent& speaking);

    Engine::Handle<Skull> _skull;
    Verrin::Entities::Entity _entity;
    bool _subscribed = false;
};

} // namespace WildWeave
