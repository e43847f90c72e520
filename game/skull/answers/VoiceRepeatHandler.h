#pragma once
// "Repeat that": the skull acknowledges, plays a rewind sound as a playback and says its last line again.
//
// Request (CouldYouRepeatVoiceEvent on any entity, During band, order 0, while enabled): left alone
// (not consumed, nothing raised) while a repeat sequence is stored, or when the skull's entity has no
// LastSpokenAudioClipComponent with a live clip. Otherwise the question is consumed, SuccessfulVoiceEvent
// is raised and the sequence for that clip starts and is stored:
//   1. the acknowledgement, then 0.25 s of game time;
//   2. while the skull speaks, then 0.25 s;
//   3. BonewickPlaybackEffectComponent requested on the skull's entity (keyed by this component), the
//      rewind sound, then 0.25 s;
//   4. while the skull speaks; then the stored clip through Skull::PlayDialog (plain: interruptible,
//      not forced, after the usual delay, whole), then 0.25 s;
//   5. while the skull speaks; then the effect request is withdrawn.
// The acknowledgement and the rewind are sound entities spoken by the skull's entity. A finished
// sequence stays stored and blocks further requests.
//
// Any line the skull starts (IsSpeakingComponent added to its entity) that is not the sequence's own
// stops a stored sequence, withdraws the effect request and forgets the sequence, so the next request is
// answered again. A line of the sequence that the skull refuses is not taken for its own: the next line
// the skull starts still cancels.
//
// Disabling forgets the sequence and withdraws the effect request. The skull is the Skull and the entity
// the entity proxy of the component's object (found on Awake; without either it is logged and requests
// are left alone). Main thread only.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/Skull.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

class VoiceRepeatHandler final : public Engine::SceneComponent {
public:
    static constexpr int32_t Order = 0;
    // The fixed pause after each step, in game time.
    static constexpr float StepWait = 0.25f;

    VoiceRepeatHandler();
    VoiceRepeatHandler(const VoiceRepeatHandler& other);
    ~VoiceRepeatHandler() override;

    // Whether a repeat sequence is stored (running or finished).
    bool HasStoredSequence() const noexcept { return _hasSequence; }
    bool IsRepeating() const noexcept { return _hasSequence && _sequence.IsRunning(); }

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _acknowledgeAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _rewindAudioAsset;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopListening();
    void OnRepeat(Verrin::WildWeave::Voice::CouldYouRepeatVoiceEvent& question, Verrin::Entities::Entity target,
                  Verrin::Entities::Entity source);
    void OnSpeakingAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Speech::IsSpeakingComponent>& added);
    Engine::Routine RepeatRoutine(Engine::Handle<Engine::AudioClip> clip);
    // Says an asset as the sequence's own line.
    void SayOwn(const Engine::Handle<Verrin::Audio::AudioAsset>& asset);
    bool SkullSpeaks() const;
    void Forget();
    void WithdrawEffect();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Skull> _skull;
    Engine::RoutineHandle _sequence;
    bool _hasSequence = false;
    bool _startedSpeaking = false;
    bool _wantsEffect = false;
    Verrin::Entities::Entity _listeningEntity;
    bool _listening = false;
};

} // namespace WildWeave
