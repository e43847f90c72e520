#pragma once
// The skull falls silent when told to be quiet and wakes when the player speaks to it. A scene component
// on the skull's object (beside its entity proxy, whose entity it is wired to at creation); the rig is
// injected.
//
// MakeBonewickSilentVoiceEvent (any entity, order 0): unless the skull sleeps, it says the monk's line
// when his sign last asked for silence (using the sign up) or else its own, and that line's length in
// scaled seconds later falls asleep (IsSleepingComponent, added only when it has none).
// IgorEnteredWithSignEvent (any entity): the sign asks for silence when it names
// MakeBonewickSilentVoiceEvent; any other sign clears that.
// UserSpeakingEvent (any entity): only a light sleep ends. The sentence keeps its letters, apostrophes
// and spaces; a word (split at each space) equal to one of _labelAsset's labels, inherited ones too,
// in any letter case, wakes the skull; so does the player's gaze within _maxAngleOfGaze degrees of the
// skull. Subscribed while enabled. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/voice/MakeBonewickSilentVoiceEvent.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/LabelsAsset.h"

namespace WildWeave {

class BonewickSilenceBehavior final : public Verrin::Common::WiredComponent<BonewickSilenceBehavior>,
                                      public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickSilenceBehavior::_entity));
    }

    BonewickSilenceBehavior();
    static void CopyFields(const BonewickSilenceBehavior& from, BonewickSilenceBehavior& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Verrin::Voice::LabelsAsset> _labelAsset;
    float _maxAngleOfGaze = 20.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _bonewickShutUpReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _igorBonewickShutUpReaction;
    bool _igorOverrideActive = false;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Whether a word of the sentence, cleaned, is one of the names.
    bool SaysName(const std::string& sentence) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMakeSilent(Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent& entityEvent);
    void OnIgorEnteredWithSign(IgorEnteredWithSignEvent& entityEvent);
    void OnUserSpeaking(Verrin::Speech::UserSpeakingEvent& entityEvent);
    void FallAsleep();
    bool PlayerLooksAtSkull() const;

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Common::DelayedInvoke _fallAsleep;
    bool _listening = false;
};

} // namespace WildWeave
