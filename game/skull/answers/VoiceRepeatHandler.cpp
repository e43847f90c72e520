/*
 * Runs the repeat as a coroutine that starts a line, waits until the skull is quiet and goes on,
 * while a listener watches the same entity for lines from elsewhere. The two meet in
 * _startedSpeaking: the routine raises it only around its own calls, and the listener calls Forget
 * for a line that begins without it. Awake has to find the entity before OnEnable, which does not
 * listen without one. Forget and WithdrawEffect check the state themselves, so they may be called
 * at any point.
 */
#include "game/skull/answers/VoiceRepeatHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

VoiceRepeatHandler::VoiceRepeatHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<VoiceRepeatHandler>(), true);
    (void)registered;
}

// Only the two assets are copied. The copy finds its entity and skull in its own Awake and starts
// with no sequence, effect request or subscription.
VoiceRepeatHandler::VoiceRepeatHandler(const VoiceRepeatHandler& other)
    : Engine::SceneComponent(other), _acknowledgeAudioAsset(other._acknowledgeAudioAsset), _rewindAudioAsset(other._rewindAudioAsset) {}

VoiceRepeatHandler::~VoiceRepeatHandler() { StopListening(); }

void VoiceRepeatHandler::Awake() {
    const std::string where = "The repeat handler on '" + sceneObject().name() + "'";
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error(where + " has no entity proxy on its object; the skull will not repeat itself.", this);
    _skull = sceneObject().GetComponent<Skull>();
    if (!_skull) Engine::Log::Error(where + " has no Skull on its object; the skull will not repeat itself.", this);
}

void VoiceRepeatHandler::OnEnable() {
    if (_listening || _entity.IsNull()) return;
    _listening = true;
    // Kept apart from _entity so that StopListening unsubscribes from the very entity that was
    // subscribed to, even if _entity has changed since.
    _listeningEntity = _entity;
    EntityEvents::Implement<&VoiceRepeatHandler::OnRepeat>(this, Order);
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&VoiceRepeatHandler::OnSpeakingAdded>(_listeningEntity,
                                                                                                                         this, Order);
}

void VoiceRepeatHandler::OnDisable() {
    StopListening();
    Forget();
}

void VoiceRepeatHandler::StopListening() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceRepeatHandler::OnRepeat>(this);
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&VoiceRepeatHandler::OnSpeakingAdded>(_listeningEntity,
                                                                                                                             this);
}

void VoiceRepeatHandler::OnRepeat(Verrin::WildWeave::Voice::CouldYouRepeatVoiceEvent& question, Entity, Entity) {
    if (_hasSequence || !_skull) return;
    LastSpokenAudioClipComponent last;
    if (!_entity.TryGet(last) || last.Clip.Get() == nullptr) return;
    EntityEvents::ConsumeEvent();
    Verrin::WildWeave::Voice::SuccessfulVoiceEventExtensions::Successful(question);
    _hasSequence = true;
    _sequence = StartRoutine(RepeatRoutine(last.Clip));
    // An empty handle means that nothing was started. Left set, the flag would turn away further
    // requests although no repeat is running.
    if (!_sequence) _hasSequence = false;
}

void VoiceRepeatHandler::OnSpeakingAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Speech::IsSpeakingComponent>&) {
    // The mark is used up by the first line it covers, so a second one starting within the same
    // call already counts as foreign and cancels the sequence.
    if (_startedSpeaking) {
        _startedSpeaking = false;
        return;
    }
    if (_hasSequence) Forget();
}

// The clip handle is taken by value because the coroutine outlives the call that created it; a
// reference could dangle after the first wait. Refused lines do not stall the routine: SkullSpeaks
// is then false and only the four pauses remain, 4 x 0.25 = 1 s.
Engine::Routine VoiceRepeatHandler::RepeatRoutine(Engine::Handle<Engine::AudioClip> clip) {
    SayOwn(_acknowledgeAudioAsset);
    co_yield Engine::WaitForSeconds{StepWait};
    co_yield Engine::WaitWhile{[this] { return SkullSpeaks(); }};
    co_yield Engine::WaitForSeconds{StepWait};

    _wantsEffect = true;
    _entity.WantToAdd<BonewickPlaybackEffectComponent>(Verrin::Entities::ObjectKey(this));
    SayOwn(_rewindAudioAsset);
    co_yield Engine::WaitForSeconds{StepWait};
    co_yield Engine::WaitWhile{[this] { return SkullSpeaks(); }};

    _startedSpeaking = true;
    if (Skull* skull = _skull.Get()) skull->PlayDialog(clip.Get());
    _startedSpeaking = false;
    co_yield Engine::WaitForSeconds{StepWait};
    co_yield Engine::WaitWhile{[this] { return SkullSpeaks(); }};
    WithdrawEffect();
}

void VoiceRepeatHandler::SayOwn(const Engine::Handle<Verrin::Audio::AudioAsset>& asset) {
    _startedSpeaking = true;
    SayAsLineOf(_entity, asset.Get());
    // The skull takes or refuses a spoken sound entity at once: a refused line must not leave the flag
    // for the next line of someone else.
    _startedSpeaking = false;
}

bool VoiceRepeatHandler::SkullSpeaks() const { return !_entity.IsNull() && _entity.Has<Verrin::Speech::IsSpeakingComponent>(); }

void VoiceRepeatHandler::Forget() {
    // A finished sequence is still stored, so having one does not mean that there is something to
    // stop.
    if (_hasSequence && _sequence.IsRunning()) StopRoutine(_sequence);
    _sequence = {};
    _hasSequence = false;
    _startedSpeaking = false;
    WithdrawEffect();
}

void VoiceRepeatHandler::WithdrawEffect() {
    // The request is taken back once, whether the routine reaches its end or Forget cuts it short.
    if (!_wantsEffect) return;
    _wantsEffect = false;
    if (!_entity.IsNull()) _entity.WantToRemove<BonewickPlaybackEffectComponent>(Verrin::Entities::ObjectKey(this));
}

} // namespace WildWeave
