#pragma once
// The voice crystal: a fused grenade that records the player's voice and, once charged and struck,
// plays it back as a blast that pushes and hurts everything around it in step with the recording's
// loudness.
//
// Idle -> (button, microphone allowed this session) fuse ticking -> (fuse end, which does not explode)
// waiting for speech -> recording -> (3 s of silence, the time limit, a full buffer, or letting go of
// the crystal) charging -> charged -> (damage) playback blast -> spent. Without the microphone the button
// only flashes and plays the error sound. A crystal whose entity is killed explodes as a plain grenade
// at any stage.
//
// Recording copies the microphone's new samples each frame (scaled by `_volumeMultiplier` and the
// microphone's volume multiplier) into a buffer of `_recordTime` x 16000 samples; it never writes past
// it and ends the recording once it is full. The playback clip ("VocrystVoice", streamed, mono, 16 kHz)
// reads that buffer through its data callback; the blast's loudness is the largest of the 128 samples
// before the callback's position (only samples that were recorded). On disable the crystal stops its
// source before it lets go of the buffer; the clip it made ends with it. Main thread only, but for the
// clip's data callback (VocrystRecording). Unlike the plain grenade it takes the dungeon despawner
// only when the container has one.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/dungeon/vocryst/VocrystActivateEvent.h"
#include "game/dungeon/vocryst/recording/VocrystRecording.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

using GrenadeBase = ::WildWeave::Grenade;

class Vocryst : public GrenadeBase {
public:
    static constexpr float MicLevelSpeaking = 0.5f;

    Vocryst();
    ~Vocryst() override;
    static void CopyFields(const Vocryst& from, Vocryst& to);

    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;
    // The session record when no container injects it; set before the crystal is armed.
    void SetMicrophoneSettings(std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> session) {
        _microphoneSettingsSessionSaveData = std::move(session);
    }

    bool canExplode() const noexcept { return _canExplode; }
    bool canThrow() const noexcept { return _canThrow; }
    bool isRecording() const noexcept { return _recordRoutine.IsRunning(); }
    bool isPlayingBack() const noexcept { return _playbackRoutine.IsRunning(); }
    float actualRecordingTime() const noexcept { return _actualRecordingTime; }
    Engine::AudioClip* clipToPlay() const noexcept { return _clipToPlay.Get(); }
    // The recording, while the crystal holds one.
    const VocrystRecording* recording() const noexcept { return _recording.get(); }

    // Editor data: timers.
    float _recordTime = 60.0f;
    float _silenceTimeMax = 3.0f;
    float _waitTimeUntilRecord = 1.0f;
    float _chargedBlinkingInterval = 0.75f;
    // Forces and damage.
    float _volumeMultiplier = 1.0f;
    float _explosionRadius = 5.0f;
    float _explosionForce = 10.0f;
    float _explosionDamage = 1.0f;
    // Audio.
    Engine::Handle<::Verrin::Audio::AudioAsset> _tickSoundEnd;
    Engine::Handle<::Verrin::Audio::AudioAsset> _tickSoundStartRecord;
    Engine::Handle<::Verrin::Audio::AudioAsset> _microphoneErrorAudio;
    // Materials and colours (high dynamic range).
    Engine::Handle<Engine::Renderer> _mainRenderer;
    Engine::Handle<Engine::Renderer> _buttonRenderer;
    Engine::Color _speakingColorMax{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _speakingColorMin{0.2f, 0.2f, 0.2f, 1.0f};
    Engine::Color _chargedColorMax{4.0f, 4.0f, 4.0f, 1.0f};
    Engine::Color _chargedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _buttonColorRecLow{0.5f, 0.0f, 0.0f, 1.0f};
    // Effects.
    ::Verrin::Common::Prefab _waveEffect;
    float _particleCountMultiplier = 50.0f;

    // A tick also flashes the crystal; the fuse's end starts the recording instead of the explosion.
    void ExplosiveTickerOnTick() override;
    void ExplosiveTickerOnTickEndAfterDelay() override;

protected:
    // After the grenade's own: the material copies of the crystal and its button, their emission
    // colours remembered, the light off.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(::WildWeave::EntityDamagedEvent& damaged);
    void OnActivate(VocrystActivateEvent& activate);
    void OnStopGrab(::Verrin::Interaction::Interactables::IGrabbable& grabbable, ::Verrin::Interaction::Handlers::IGrabHandler& handler);

    void EmissionFlash();
    void LightFlash();
    void PlayAtCrystal(::Verrin::Audio::AudioAsset* sound);
    void SetEmission(Engine::Color color);

    Engine::Routine RecordRoutine();
    // Copies the microphone's samples since the last copy; false once the buffer is full.
    bool CopyMicrophoneSamples();
    void EndRecording();
    Engine::Routine ChargeAfterDelay();
    Engine::Routine PlaybackBlast();
    void ReleaseRecording();

    Engine::Handle<Engine::AudioSource> _source;
    std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;

    Engine::RoutineHandle _recordRoutine;
    Engine::RoutineHandle _playbackRoutine;
    bool _canExplode = false;
    bool _canThrow = false;
    float _recordStart = 0.0f;
    float _actualRecordingTime = 0.0f;
    Engine::Handle<Engine::AudioClip> _clipToPlay;
    float _silenceTime = 0.0f;
    bool _usesMicrophone = false;
    int32_t _prevRecordPos = 0;
    std::shared_ptr<VocrystRecording> _recording;
    std::vector<float> _copyBuffer;
    Engine::Handle<Engine::Material> _vocrystMaterial;
    Engine::Handle<Engine::Material> _vocrystButtonMaterial;
    Engine::Color _buttonStartColor;
    Engine::Tween _lightSequence;
    Engine::Tween _materialSequence;
    Verrin::Entities::Entity _subscribed;
    Engine::Handle<::Verrin::Interaction::Interactables::Grabbable> _subscribedGrabbable;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
