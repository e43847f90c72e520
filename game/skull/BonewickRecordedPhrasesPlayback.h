#pragma once
// The skull answers a sentence for which the player recorded a reaction by playing that recording as its
// own line, with its eyes in _eyeColor while it plays.
//
// While enabled it hears every UserFinishedSpeakingEvent in the During band at Order (before the intent
// classifier). A sentence is answered when the store has phrases matching it with a live reaction clip
// (one of them is drawn uniformly) and _reservationRequest is granted on the skull's entity; then the
// event is consumed, so the sentence is not taken for a command. Without a match, a clip or the
// features, or with an empty request (logged), the event is left to the others.
//
// The playback: this component overrides BonewickEyeColorComponent on the skull's entity (order 0; the
// component is added when missing), the clip is spawned as a sound entity of the Dialog group spoken
// by the skull's entity and carrying the reservation, and the playback lasts while the entity has an
// enabled IsSpeakingComponent and the reservation is active, checked at once and then every frame.
// However it ends (the line's end, the reservation's loss, a refused line, disabling), its override is
// removed (the eye colour component with the last one) and its reservation disposed. Each playback
// keeps and releases its own reservation; a new one is only stored once granted.
//
// The skull's entity is the entity proxy of the component's object (found on Awake; without one it is
// logged and sentences are left alone). Needs, injected: IRecordedPhrases. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/BonewickEyeColorComponent.h"
#include "game/concepts/features/FeatureMask.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/speech/SpeechEvents.h"

namespace WildWeave {

class BonewickRecordedPhrasesPlayback final
    : public Engine::SceneComponent,
      public Engine::IInjectableComponent,
      public Verrin::Entities::Components::Overrides::IComponentOverride<BonewickEyeColorComponent> {
public:
    static constexpr int32_t Order = -1000;

    BonewickRecordedPhrasesPlayback();
    BonewickRecordedPhrasesPlayback(const BonewickRecordedPhrasesPlayback& other);
    ~BonewickRecordedPhrasesPlayback() override;

    void InjectMembers(Engine::DI::Injector& in) override { in(_recordedPhrases); }
    void SetRecordedPhrases(std::shared_ptr<Verrin::WildWeave::Voice::IRecordedPhrases> phrases) { _recordedPhrases = std::move(phrases); }

    void Override(BonewickEyeColorComponent& component) override { component.Color = _eyeColor; }

    // A recorded reaction is playing (from the granted reservation to the playback's end).
    bool IsPlaying() const noexcept { return _playbacks > 0; }
    // The reservation of the latest playback while it is held; null otherwise.
    const std::shared_ptr<FeatureReservation>& Reservation() const noexcept { return _reservation; }

    // Editor data.
    Engine::Color _eyeColor = Engine::Color::white();
    SerializedFeatureReservationRequest _reservationRequest;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Ends one playback when its sequence ends or is stopped.
    struct PlaybackEnd;

    void StopListening();
    void OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& finished);
    Engine::Routine PlaybackRoutine(Engine::Handle<Engine::AudioClip> clip, std::shared_ptr<FeatureReservation> reservation);
    void EndPlayback(const std::shared_ptr<FeatureReservation>& reservation, bool& overridden);
    bool RemoveEyeColorOverride();

    std::shared_ptr<Verrin::WildWeave::Voice::IRecordedPhrases> _recordedPhrases;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<FeatureReservation> _reservation;
    std::vector<Verrin::WildWeave::Voice::RecordedPhrase> _recordedPhrasesBuffer;
    // This component as the override the entity holds (not owning: removed before it goes).
    std::shared_ptr<Verrin::Entities::Components::Overrides::IComponentOverride<BonewickEyeColorComponent>> _asOverride;
    int32_t _playbacks = 0;
    bool _listening = false;
};

} // namespace WildWeave
