/*
 * Fades audio sources in and out on request. A request reaches Fade through one static callback
 * list, and Fade runs FadeSequence as a routine that steps both sides once per frame. The occupied
 * zones and the flag that makes the fade event visible live in the engine's state, the callback
 * list itself outside it. A request has an effect only once OnEnable has subscribed and the user
 * rig has loaded.
 */
#include "game/environment-audio/TriggerAudioManager.h"

#include <cmath>

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/environment-audio/AudioTriggers.h"

namespace WildWeave {

// Instantiated copies keep their settings.
TriggerAudioManager::TriggerAudioManager() {
    static const bool registered = (Engine::ComponentTypes::Register<TriggerAudioManager>(), true);
    (void)registered;
}

namespace {
struct TriggerAudioState {
    bool fadeEventCreated = false;
    std::vector<Engine::Handle<AudioTriggers>> audioTriggerColliders;
};

TriggerAudioState& TriggerAudio() {
    return Engine::EngineState::Get<TriggerAudioState>(Engine::TeardownRank::LiveObjects);
}

// Builds the same delegate for adding and removing, so that Remove can find what Add put in.
TriggerAudioManager::FadeHandler FadeAction(TriggerAudioManager* manager) {
    return TriggerAudioManager::FadeHandler::From<&TriggerAudioManager::Fade>(manager);
}

constexpr float DoneTolerance = 0.01f;

// Judges a side by its last entry alone: with a target of 0.5, a last volume of 0.495 is done and
// 0.48 is not. A missing last source gives false.
bool SideDone(const std::vector<AudioTriggerDict>& side) {
    if (side.empty()) return true;
    const Engine::AudioSource* last = side.back()._source.Get();
    return last != nullptr && std::abs(last->volume() - side.back()._targetVolume) <= DoneTolerance;
}

// With a frame of 0.02 s, a speed of 1 and a _volumeTop of 0.5, each call moves a source by 0.01.
// A volume that passes its target is stepped back on the next call.
void StepSide(const std::vector<AudioTriggerDict>& side, float step) {
    for (const AudioTriggerDict& entry : side) {
        Engine::AudioSource* source = entry._source.Get();
        if (source == nullptr) continue;
        const float volume = source->volume();
        if (volume < entry._targetVolume)
            source->SetVolume(volume + step * entry._volumeTop);
        else if (volume > entry._targetVolume)
            source->SetVolume(volume - step * entry._volumeTop);
    }
}
} // namespace

Engine::CallbackList<void(const AudioTriggerObject&)>& TriggerAudioManager::FadeEventStorage() {
    // Never freed: managers freed late in the program's exit still unsubscribe from it.
    static auto* fadeEvent = new Engine::CallbackList<void(const AudioTriggerObject&)>();
    return *fadeEvent;
}

Engine::CallbackList<void(const AudioTriggerObject&)>* TriggerAudioManager::FadeEvent() noexcept {
    return TriggerAudio().fadeEventCreated ? &FadeEventStorage() : nullptr;
}

std::vector<Engine::Handle<AudioTriggers>>& TriggerAudioManager::audioTriggerColliders() {
    return TriggerAudio().audioTriggerColliders;
}

// A copy is not subscribed to anything yet: its own Awake and OnEnable see to that.
TriggerAudioManager::TriggerAudioManager(const TriggerAudioManager& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _timerForFade(other._timerForFade),
      _speedOfFade(other._speedOfFade) {}

TriggerAudioManager::~TriggerAudioManager() {
    // Does nothing if the manager was already disabled, because _listening is then false.
    OnDisable();
    if (_loadedSubscription != nullptr)
        _loadedSubscription->UnsubscribeLoadedEvent(Engine::Action::From<&TriggerAudioManager::OnUserLoaded>(this));
}

void TriggerAudioManager::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void TriggerAudioManager::Awake() {
    if (_userInfo == nullptr) return;
    if (_userInfo->IsLoaded()) {
        _hasInitialized = true;
        return;
    }
    // Kept apart from the public _userInfo, so the destructor unsubscribes from the same rig even
    // if that field changes.
    _loadedSubscription = _userInfo;
    _userInfo->SubscribeLoadedEvent(Engine::Action::From<&TriggerAudioManager::OnUserLoaded>(this));
}

void TriggerAudioManager::OnEnable() {
    TriggerAudioState& state = TriggerAudio();
    state.audioTriggerColliders = {};
    state.fadeEventCreated = true;
    if (!_listening) {
        FadeEventStorage().Add(FadeAction(this));
        _listening = true;
    }
}

void TriggerAudioManager::OnDisable() {
    if (!_listening) return;
    FadeEventStorage().Remove(FadeAction(this));
    _listening = false;
}

void TriggerAudioManager::Fade(const AudioTriggerObject& audioTriggerObject) {
    if (!_hasInitialized) return;
    if (_fadeRoutine) StopRoutine(_fadeRoutine);
    _fadeRoutine = StartRoutine(FadeSequence(audioTriggerObject));
}

// Takes the request by value: the routine lives on over many frames, and the two references below
// point into its own copy.
Engine::Routine TriggerAudioManager::FadeSequence(AudioTriggerObject audioTriggerObject) {
    const std::vector<AudioTriggerDict>& fadeIn = audioTriggerObject.sourcesToFadeIn;
    const std::vector<AudioTriggerDict>& fadeOut = audioTriggerObject.sourcesToFadeOut;
    if (fadeIn.empty() && fadeOut.empty()) co_return;
    float timer = _timerForFade;
    // A _timerForFade of 0, the default, ends the fade before its first step.
    while (timer > 0.0f) {
        const bool inDone = SideDone(fadeIn);
        const bool outDone = SideDone(fadeOut);
        if (inDone && outDone) co_return;
        const float step = Engine::Time::deltaTime() * _speedOfFade;
        if (!inDone && fadeIn.back()._source.Get() != nullptr) StepSide(fadeIn, step);
        if (!outDone && fadeOut.back()._source.Get() != nullptr) StepSide(fadeOut, step);
        timer -= Engine::Time::deltaTime();
        co_yield nullptr;
    }
}

} // namespace WildWeave
