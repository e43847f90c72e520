/*
 * Runs a door from its draw, through knocking, to its one voice line. Start settles whether the
 * door may speak, OnTriggerEnter remembers the visitor and starts the Knock routine, and Update
 * measures the distance to that visitor in each frame. _hasSpoken is the final state: once set,
 * neither entries nor updates do anything more. The count of voiced doors is shared by all doors
 * through the engine's state.
 */
#include "game/environment-audio/CellAudioClips.h"

#include "engine/core/EngineState.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/environment-audio/EnvironmentSound.h"
#include "packages/common/math/RandomUtil.h"

namespace WildWeave {

// Instantiated copies keep their settings.
CellAudioClips::CellAudioClips() {
    static const bool registered = (Engine::ComponentTypes::Register<CellAudioClips>(), true);
    (void)registered;
}

namespace {
constexpr int32_t VoicedDraws = 4; // draws 0..3 of 0..9
constexpr int32_t MaxDoorsWithVoice = 2;

struct CellAudioClipsStaticState {
    int32_t countOfDoorsWithVoice = 0;
};

CellAudioClipsStaticState& CellAudioClipsStatics() {
    return Engine::EngineState::Get<CellAudioClipsStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

int32_t CellAudioClips::CountOfDoorsWithVoice() noexcept { return CellAudioClipsStatics().countOfDoorsWithVoice; }

void CellAudioClips::ResetDoorsWithVoice() noexcept { CellAudioClipsStatics().countOfDoorsWithVoice = 0; }

// Members left out of this list start from their in-class initialisers, so a new setting must be
// added here by hand or copies lose it.
CellAudioClips::CellAudioClips(const CellAudioClips& other)
    : Engine::SceneComponent(other),
      _cellVoiceAudioClips(other._cellVoiceAudioClips),
      _layersToTrigger(other._layersToTrigger),
      _knockAudioAsset(other._knockAudioAsset),
      _entity(other._entity),
      _skipRandomCheck(other._skipRandomCheck) {}

void CellAudioClips::Awake() { _source = GetComponent<Engine::AudioSource>(); }

void CellAudioClips::Start() {
    int32_t& doorsWithVoice = CellAudioClipsStatics().countOfDoorsWithVoice;
    if (doorsWithVoice >= MaxDoorsWithVoice) {
        // _randomNumber stays 0 on this path, which would pass as a voiced draw; marking the door
        // as spent is what keeps it silent, even with _skipRandomCheck.
        _hasSpoken = true;
        return;
    }
    _randomNumber = Engine::Random::Range(0, 10);
    // Draws 4 to 9 leave the count alone, so a door that knocks only because of _skipRandomCheck
    // takes no place among the two.
    if (_randomNumber < VoicedDraws) ++doorsWithVoice;
}

bool CellAudioClips::Counts(const Engine::Collider& other) const {
    return _layersToTrigger.Contains(other.sceneObject().layer());
}

void CellAudioClips::StopKnocking() {
    if (_knockRoutine) StopRoutine(_knockRoutine);
    _knockRoutine = nullptr;
}

void CellAudioClips::OnTriggerEnter(Engine::Collider& other) {
    if (!Counts(other)) return;
    const Engine::AudioSource* source = _source.Get();
    // An entry while the source is still playing is ignored without spending the door, so a later
    // entry can start the knocking.
    if (_hasSpoken || (source != nullptr && source->isPlaying())) return;
    if (_randomNumber < VoicedDraws || _skipRandomCheck) {
        _enteredObject = &other.sceneObject();
        // Stopping first keeps one routine at most: a second entry replaces the remembered visitor
        // and begins the first delay again.
        StopKnocking();
        _knockRoutine = StartRoutine(Knock());
        // Setting this after StartRoutine is early enough, as Knock waits FirstKnockDelay before
        // it reads the flag.
        _isKnocking = true;
    } else {
        _hasSpoken = true;
    }
}

void CellAudioClips::OnTriggerExit(Engine::Collider& other) {
    if (Counts(other)) StopKnocking();
}

Engine::Routine CellAudioClips::Knock() {
    co_yield Engine::WaitForSeconds{FirstKnockDelay};
    for (;;) {
        EnvironmentSound::SpawnAt(_knockAudioAsset.Get(), transform().position(), _entity);
        // Tested after the sound, so a routine that resumes with the flag cleared still knocks
        // once before it ends.
        if (!_isKnocking) co_return;
        co_yield Engine::WaitForSeconds{Engine::Random::Range(4.0f, 7.0f)};
    }
}

void CellAudioClips::Update() {
    const Engine::SceneObject* entered = _enteredObject.Get();
    if (entered == nullptr || _hasSpoken) return;
    const Engine::Vector3 offset = entered->transform().position() - transform().position();
    // Compares squares to avoid a root: the limit is 2.25, so an offset of (1, 0, 1) gives 2 and
    // the door speaks, while (1.2, 0, 1.2) gives 2.88 and it waits. Exactly 1.5 m speaks.
    if (offset.sqrMagnitude() > SpeakingDistance * SpeakingDistance) return;
    if (Engine::AudioSource* source = _source.Get()) {
        if (Engine::AudioClip* clip = Verrin::Common::RandomUtil::GetBetterRandom(_cellVoiceAudioClips).Get()) {
            source->SetClip(clip);
            source->Play();
        }
    }
    StopKnocking();
    _isKnocking = false;
    // Set even when the source or the clip was missing, so the door is spent without a sound and
    // Update does not try again.
    _hasSpoken = true;
}

} // namespace WildWeave
