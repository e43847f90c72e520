/*
 * Turns a finished user sentence into a played reaction clip. OnUserFinishedSpeaking draws a
 * phrase, reserves the features, consumes the event and starts PlaybackRoutine, which overrides
 * the eye colour, spawns the clip and waits. A PlaybackEnd guard in the routine's frame undoes
 * this through EndPlayback. The guard carries its own playback's reservation, while _reservation
 * names just the latest one, so overlapping playbacks do not release each other's features.
 */
#include "game/skull/BonewickRecordedPhrasesPlayback.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::RecordedPhrase;
using EyeColorOverride = Verrin::Entities::Components::Overrides::IComponentOverride<BonewickEyeColorComponent>;

// Lives in the sequence's frame, so its end runs whether the sequence finished or was stopped; the
// component is reached through a checked handle, as the frame may outlive it.
struct BonewickRecordedPhrasesPlayback::PlaybackEnd {
    Engine::Handle<BonewickRecordedPhrasesPlayback> owner;
    std::shared_ptr<FeatureReservation> reservation;
    // Set only after AddOverride has returned, so an end that comes earlier does not take off an
    // override it never put on.
    bool overridden = false;

    PlaybackEnd(BonewickRecordedPhrasesPlayback* playback, std::shared_ptr<FeatureReservation> held)
        : owner(playback), reservation(std::move(held)) {}
    // A copy would run the end twice and lower _playbacks twice for one playback.
    PlaybackEnd(const PlaybackEnd&) = delete;
    PlaybackEnd& operator=(const PlaybackEnd&) = delete;
    ~PlaybackEnd() {
        // With the component gone there is no override or counter left to tend, but the features
        // must still be given back.
        if (BonewickRecordedPhrasesPlayback* playback = owner.Get()) playback->EndPlayback(reservation, overridden);
        else if (reservation) reservation->Dispose();
    }
};

// The aliasing constructor with an empty owner gives a non-null pointer to this component that
// counts no references and deletes nothing. An ordinary shared_ptr here would try to delete the
// component when its last copy went.
BonewickRecordedPhrasesPlayback::BonewickRecordedPhrasesPlayback()
    : _asOverride(std::shared_ptr<void>(), static_cast<EyeColorOverride*>(this)) {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickRecordedPhrasesPlayback>(), true);
    (void)registered;
}

// Copies the two settings and points _asOverride at the new object; a memberwise copy would leave
// it aimed at the source. Entity, reservation, buffer and counters start fresh.
BonewickRecordedPhrasesPlayback::BonewickRecordedPhrasesPlayback(const BonewickRecordedPhrasesPlayback& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      EyeColorOverride(other),
      _eyeColor(other._eyeColor),
      _reservationRequest(other._reservationRequest),
      _asOverride(std::shared_ptr<void>(), static_cast<EyeColorOverride*>(this)) {}

// Does nothing after a normal disable; otherwise it keeps the event dispatch from calling a
// destroyed object.
BonewickRecordedPhrasesPlayback::~BonewickRecordedPhrasesPlayback() { StopListening(); }

void BonewickRecordedPhrasesPlayback::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The recorded phrases playback on '" + sceneObject().name() +
                               "' has no entity proxy on its object; recorded reactions will not play.",
                           this);
}

void BonewickRecordedPhrasesPlayback::OnEnable() {
    if (_listening || _entity.IsNull()) return;
    _listening = true;
    EntityEvents::Implement<&BonewickRecordedPhrasesPlayback::OnUserFinishedSpeaking>(this, Order);
}

void BonewickRecordedPhrasesPlayback::OnDisable() {
    StopListening();
    // Stopping the routines destroys their frames, and each guard then cleans up its own playback.
    // The loop and the reservation check below catch whatever is still left.
    StopAllRoutines();
    // Removes one override per pass and relies on a false answer once none is left; a null entity
    // also gives false, so the loop ends.
    while (RemoveEyeColorOverride()) {
    }
    if (_reservation) {
        _reservation->Dispose();
        _reservation = nullptr;
    }
}

void BonewickRecordedPhrasesPlayback::StopListening() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&BonewickRecordedPhrasesPlayback::OnUserFinishedSpeaking>(this);
}

void BonewickRecordedPhrasesPlayback::OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& finished) {
    if (_recordedPhrases == nullptr || _entity.IsNull()) return;
    // The buffer is a member so that its storage is reused from one sentence to the next; it is
    // emptied first so that no older match can be drawn.
    _recordedPhrasesBuffer.clear();
    _recordedPhrases->TryGetRecordedPhrases(finished.Sentence, _recordedPhrasesBuffer);
    if (_recordedPhrasesBuffer.empty()) return;
    // Phrases without a live clip go before the draw. With three matches and one dead clip, the
    // draw is between two.
    std::erase_if(_recordedPhrasesBuffer, [](const RecordedPhrase& phrase) { return phrase.Reaction.Get() == nullptr; });
    // The phrase is copied out, so clearing the buffer does not touch it. The emptiness test is
    // taken before that clear and decides whether the copy is used.
    const RecordedPhrase chosen = Verrin::Common::RandomUtil::GetRandom(_recordedPhrasesBuffer);
    const bool any = !_recordedPhrasesBuffer.empty();
    _recordedPhrasesBuffer.clear();
    if (!any) return;

    const FeatureReservationRequest request = _reservationRequest;
    if (request.FeatureMask.Mask() == 0) {
        Engine::Log::Error("The recorded phrases playback on '" + sceneObject().name() +
                               "' reserves no feature of the skull; the recorded reaction is not played.",
                           this);
        return;
    }
    std::shared_ptr<FeatureReservation> reservation;
    if (!FeatureReservations::TryReserve(_entity, request, reservation) || reservation == nullptr) return;
    // Stored before the routine starts, so that a playback which ends at once still finds its own
    // reservation here and clears it.
    _reservation = reservation;

    EntityEvents::ConsumeEvent();
    if (StartRoutine(PlaybackRoutine(chosen.Reaction, reservation))) return;
    // Not started, so its end never runs: give the features back here.
    reservation->Dispose();
    // The comparison leaves the member alone if it no longer holds this reservation.
    if (_reservation == reservation) _reservation = nullptr;
}

Engine::Routine BonewickRecordedPhrasesPlayback::PlaybackRoutine(Engine::Handle<Engine::AudioClip> clip,
                                                                 std::shared_ptr<FeatureReservation> reservation) {
    // Declared first, so that whatever ends the frame from here on passes through it, and the
    // increment below is matched by the decrement in EndPlayback.
    PlaybackEnd end(this, reservation);
    ++_playbacks;
    _entity.AddOverride<BonewickEyeColorComponent>(_asOverride, 0);
    end.overridden = true;
    // The clip has to be spawned before the wait: the condition looks for IsSpeakingComponent, and
    // without it the playback ends at the first check.
    AudioClipComponentExtensions::AsNewEntity(clip.Get(), Verrin::Audio::AudioGroup::Dialog, nullptr)
        .WithReservation(reservation)
        .SpokenBy(_entity);
    // The guard keeps the reservation alive; the wait captures only plain pointers.
    const FeatureReservation* held = reservation.get();
    // Waits while all three hold. The null test comes first, so the component query is not made on
    // a null entity.
    co_yield Engine::WaitWhile{[this, held] {
        return !_entity.IsNull() && _entity.Has<Verrin::Speech::IsSpeakingComponent>() && held->IsActive();
    }};
}

void BonewickRecordedPhrasesPlayback::EndPlayback(const std::shared_ptr<FeatureReservation>& reservation, bool& overridden) {
    if (overridden) {
        overridden = false;
        RemoveEyeColorOverride();
    }
    if (reservation) reservation->Dispose();
    // If a second playback has stored its reservation meanwhile, the first one's end leaves it in
    // place, and _playbacks drops from 2 to 1, so IsPlaying stays true.
    if (_reservation == reservation) _reservation = nullptr;
    if (_playbacks > 0) --_playbacks;
}

bool BonewickRecordedPhrasesPlayback::RemoveEyeColorOverride() {
    return !_entity.IsNull() && _entity.RemoveOverride<BonewickEyeColorComponent>(_asOverride, true);
}

} // namespace WildWeave
