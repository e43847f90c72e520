/*
 * Implements a grenade that records its holder's voice and later blasts its surroundings in time
 * with the played-back sound. Activation leads through the ticker to RecordRoutine, which fills
 * _recording from the microphone; EndRecording wraps that buffer in a streaming clip and
 * ChargeAfterDelay makes the crystal ready. Damage to a charged crystal then starts PlaybackBlast,
 * where the buffer's loudness drives glow, particles, pushes and damage. The stages are gated by
 * _canThrow and _canExplode, and _usesMicrophone records whether the microphone must be given back
 * when the component is disabled.
 */
#include "game/dungeon/vocryst/Vocryst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/speech/MicInput.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Common::VerrinTime;
using ::Verrin::WildWeave::Speech::MicInput;

namespace {
// Built on first use and then shared by all crystals, so the property name is looked up once.
const Engine::ShaderPropertyId& EmissionColor() {
    static const Engine::ShaderPropertyId id("_EmissionColor");
    return id;
}
constexpr const char* VoiceClipName = "VocrystVoice";
} // namespace

// The comma expression turns the registration into an initialiser for a static, so it runs with
// the first instance constructed and not again.
Vocryst::Vocryst() {
    static const bool registered = (Engine::ComponentTypes::Register<Vocryst>(&Vocryst::CopyFields), true);
    (void)registered;
}

// Freed without its disable callback only by an engine reset, which ends the capture service too.
Vocryst::~Vocryst() {
    // Clearing the flag first makes OnDisable skip its call to MicInput, while the unsubscribing
    // and the release of the buffer still run.
    _usesMicrophone = false;
    OnDisable();
    // The clip is created by EndRecording and owned by this component, so it has to be destroyed
    // here.
    if (Engine::AudioClip* clip = _clipToPlay.Get()) Engine::Object::DestroyImmediate(clip);
}

// Copies settings only. Run-time state such as _recording, _clipToPlay, _canExplode and
// _subscribed stays as constructed, so a clone does not share a buffer or count as subscribed. A
// new setting has to be added here or clones will lose it.
void Vocryst::CopyFields(const Vocryst& from, Vocryst& to) {
    GrenadeBase::CopyFields(from, to);
    to._recordTime = from._recordTime;
    to._silenceTimeMax = from._silenceTimeMax;
    to._waitTimeUntilRecord = from._waitTimeUntilRecord;
    to._chargedBlinkingInterval = from._chargedBlinkingInterval;
    to._volumeMultiplier = from._volumeMultiplier;
    to._explosionRadius = from._explosionRadius;
    to._explosionForce = from._explosionForce;
    to._explosionDamage = from._explosionDamage;
    to._tickSoundEnd = from._tickSoundEnd;
    to._tickSoundStartRecord = from._tickSoundStartRecord;
    to._microphoneErrorAudio = from._microphoneErrorAudio;
    to._mainRenderer = from._mainRenderer;
    to._buttonRenderer = from._buttonRenderer;
    to._speakingColorMax = from._speakingColorMax;
    to._speakingColorMin = from._speakingColorMin;
    to._chargedColorMax = from._chargedColorMax;
    to._chargedColor = from._chargedColor;
    to._buttonColorRecLow = from._buttonColorRecLow;
    to._waveEffect = from._waveEffect;
    to._particleCountMultiplier = from._particleCountMultiplier;
}

// After CopyFields both handles still refer to the renderers of the source object; mapping them
// makes the clone tint its own parts.
void Vocryst::OnAfterClone(const Engine::ComponentRemap& remap) {
    GrenadeBase::OnAfterClone(remap);
    _mainRenderer = remap.Map(_mainRenderer.Get());
    _buttonRenderer = remap.Map(_buttonRenderer.Get());
}

// The crystal lies in tiles that scenes without a dungeon despawner use as well; it hands its
// loose parts to one when there is one.
void Vocryst::InjectMembers(Engine::DI::Injector& in) {
    // Both may stay null after injection, which is why OnActivate tests the save data before using
    // it.
    in.Optional(_objectDespawner);
    in.Optional(_microphoneSettingsSessionSaveData);
}

// The start colours are read before any tween of this component touches the materials, because the
// flashes and the button later return to them. Until this has run the material handles are empty
// and the feedback methods do nothing.
void Vocryst::Start() {
    GrenadeBase::Start();
    _source = sceneObject().GetComponent<Engine::AudioSource>();
    if (Engine::Renderer* main = _mainRenderer.Get()) {
        _vocrystMaterial = main->material();
        if (Engine::Material* material = _vocrystMaterial.Get()) _startColor = material->GetColor(EmissionColor());
    }
    if (Engine::Renderer* button = _buttonRenderer.Get()) {
        _vocrystButtonMaterial = button->material();
        if (Engine::Material* material = _vocrystButtonMaterial.Get()) _buttonStartColor = material->GetColor(EmissionColor());
    }
    if (Engine::Light* light = _light.Get()) light->SetIntensity(0.0f);
}

void Vocryst::OnEnable() {
    GrenadeBase::OnEnable();
    // The entity subscribed to is remembered apart from _entity, so that OnDisable unsubscribes
    // from the same one even if _entity has changed. A non-null _subscribed also keeps a repeated
    // enable from subscribing twice.
    if (!_entity.IsNull() && _subscribed.IsNull()) {
        _subscribed = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&Vocryst::OnDamaged>(_subscribed, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&Vocryst::OnActivate>(_subscribed, this, 0);
    }
    if (_subscribedGrabbable.Get() == nullptr) {
        if (::Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get()) {
            _subscribedGrabbable = grabbable;
            grabbable->SubscribeStopGrabEvent(::Verrin::Interaction::Interactables::GrabEventHandler::From<&Vocryst::OnStopGrab>(this));
        }
    }
}

void Vocryst::OnDisable() {
    GrenadeBase::OnDisable();
    if (!_subscribed.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Vocryst::OnDamaged>(_subscribed, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Vocryst::OnActivate>(_subscribed, this);
        _subscribed = Entity::Null;
    }
    // The handle yields null if the grabbable is already gone, and then there is nothing to
    // unsubscribe from.
    if (::Verrin::Interaction::Interactables::Grabbable* grabbable = _subscribedGrabbable.Get())
        grabbable->UnsubscribeStopGrabEvent(::Verrin::Interaction::Interactables::GrabEventHandler::From<&Vocryst::OnStopGrab>(this));
    _subscribedGrabbable = {};
    // The routines stop with the component; a recording in progress gives up the microphone.
    if (_usesMicrophone) ::Verrin::WildWeave::Speech::MicInput::StopRecording(this);
    // With the flag and both routine handles cleared, a later enable starts with no routine
    // counted as running.
    _usesMicrophone = false;
    _recordRoutine = {};
    _playbackRoutine = {};
    ReleaseRecording();
}

void Vocryst::ReleaseRecording() {
    // The source may still be asking the clip for samples: stop it before the buffer goes.
    if (Engine::AudioSource* source = _source.Get()) source->Stop();
    // Drops this component's share of the buffer. A clip made from it holds only a weak reference
    // and fills its output with zeros from then on.
    _recording.reset();
}

// ---- Feedback.

void Vocryst::SetEmission(Engine::Color color) {
    if (Engine::Material* material = _vocrystMaterial.Get()) material->SetColor(EmissionColor(), color);
}

// Goes to ten times the start colour and back in 0.1 seconds. Whatever tween was running on the
// material is killed, and the glow ends at _startColor, not at the colour it had before.
void Vocryst::EmissionFlash() {
    Engine::Material* material = _vocrystMaterial.Get();
    if (material == nullptr) return;
    Engine::TweenManager::Kill(material);
    Engine::Sequence flash = Engine::Tweens::CreateSequence();
    flash.Append(Engine::Tweens::MaterialColor(*material, _startColor * 10.0f, EmissionColor(), 0.05f));
    flash.Append(Engine::Tweens::MaterialColor(*material, _startColor, EmissionColor(), 0.05f));
    // Names the material as the sequence's target, so that the Kill at the top of the next flash
    // finds this one.
    flash.SetTarget(material);
}

// Same pattern as EmissionFlash: up to intensity 9 and down to 0 in 0.2 seconds, ending at the
// dark state Start sets.
void Vocryst::LightFlash() {
    Engine::Light* light = _light.Get();
    if (light == nullptr) return;
    Engine::TweenManager::Kill(light);
    Engine::Sequence flash = Engine::Tweens::CreateSequence();
    flash.Append(Engine::Tweens::LightIntensity(*light, 9.0f, 0.1f).SetEase(Engine::Ease::OutQuad));
    flash.Append(Engine::Tweens::LightIntensity(*light, 0.0f, 0.1f).SetEase(Engine::Ease::OutQuad));
    flash.SetTarget(light);
}

void Vocryst::PlayAtCrystal(::Verrin::Audio::AudioAsset* sound) {
    if (sound == nullptr) return;
    ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(_entity);
}

// ---- Arming.

void Vocryst::OnActivate(VocrystActivateEvent&) {
    // Without save data, or when it reports the microphone as unusable, the pin stays in and the
    // crystal answers only with flashes and the error sound.
    if (_microphoneSettingsSessionSaveData != nullptr && _microphoneSettingsSessionSaveData->MicrophoneCanBeUsed()) {
        PinPulled();
        return;
    }
    EmissionFlash();
    LightFlash();
    PlayAtCrystal(_microphoneErrorAudio.Get());
}

void Vocryst::ExplosiveTickerOnTick() {
    GrenadeBase::ExplosiveTickerOnTick();
    EmissionFlash();
}

// The end of the ticking opens the recording. The IsRunning test keeps a second call from starting
// another routine over the same buffer and microphone.
void Vocryst::ExplosiveTickerOnTickEndAfterDelay() {
    EmissionFlash();
    LightFlash();
    PlayAtCrystal(_tickSoundStartRecord.Get());
    if (isActiveAndEnabled() && !_recordRoutine.IsRunning()) _recordRoutine = StartRoutine(RecordRoutine());
}

// ---- Recording.

Engine::Routine Vocryst::RecordRoutine() {
    // Runs on this component and stops with it.
    if (Engine::Material* button = _vocrystButtonMaterial.Get()) {
        // The completion callback runs a second later, when the material may be gone, so it holds
        // a handle and checks it. The endless blinking it starts, between low and four times low,
        // lasts until EndRecording kills the button's tweens.
        Engine::Handle<Engine::Material> buttonHandle(button);
        const Engine::Color low = _buttonColorRecLow;
        Engine::Tweens::MaterialColor(*button, low, EmissionColor(), 1.0f)
            .OnComplete(Engine::Action::FromLambda(this, [buttonHandle, low] {
                if (Engine::Material* m = buttonHandle.Get())
                    Engine::Tweens::MaterialColor(*m, low * 4.0f, EmissionColor(), 1.0f).SetLoops(-1, Engine::LoopType::Yoyo);
            }));
    }
    // The buffer is sized for the longest allowed recording: at 16000 samples a second, a
    // _recordTime of 3 gives 48000. A negative time counts as zero.
    _recording = std::make_shared<VocrystRecording>(
        static_cast<int32_t>(std::max(0.0f, _recordTime) * static_cast<float>(MicInput::SampleFrequency)));
    if (Engine::Material* material = _vocrystMaterial.Get())
        Engine::Tweens::MaterialColor(*material, _speakingColorMin, EmissionColor(), 0.5f);
    MicInput::StartRecording(this);
    _usesMicrophone = true;

    // Waits without a time limit for the first sound above the speaking level; neither the
    // recording time nor the silence time runs until then.
    co_yield Engine::WaitUntil{[] { return MicInput::GetMicLevel() > MicLevelSpeaking; }};

    _canThrow = true;
    _recordStart = VerrinTime::time();
    _recording->Rewind();
    // Copying starts at the present position, so what the microphone picked up during the wait is
    // left out.
    _prevRecordPos = MicInput::Position();
    _silenceTime = 0.0f;
    _actualRecordingTime = 0.0f;
    // The loop ends when the time is up, the buffer is full or the silence has lasted too long;
    // OnStopGrab can end it from outside. Every way out goes through EndRecording.
    while (VerrinTime::time() < _recordStart + _recordTime) {
        const float level = MicInput::GetMicLevel();
        SetEmission(Engine::Color::Lerp(_speakingColorMin, _speakingColorMax, std::clamp(level * 0.5f, 0.0f, 1.0f)));
        // Copied before the silence check, so the samples of the final frame are kept too.
        const bool room = CopyMicrophoneSamples();
        const float dt = VerrinTime::deltaTime().Value;
        if (!room) {
            EndRecording();
            co_return;
        }
        if (level < MicLevelSpeaking) {
            // The limit is tested before the frame's time is added. With a limit of 1 second and
            // frames of 0.25, four quiet frames bring the sum to 1.0 and the fifth ends the
            // recording.
            if (_silenceTime >= _silenceTimeMax) {
                EndRecording();
                co_return;
            }
            _silenceTime += dt;
        } else {
            // One loud frame starts the count afresh, so only unbroken silence ends the recording.
            _silenceTime = 0.0f;
        }
        // This sum, not _recordTime, sets the length of the clip in EndRecording.
        _actualRecordingTime += dt;
        co_yield nullptr;
    }
    EndRecording();
}

// Moves what the microphone has written since the last call from its ring buffer into the
// recording. The result is false when the recording is missing or has no room left.
bool Vocryst::CopyMicrophoneSamples() {
    if (_recording == nullptr) return false;
    const int32_t count = MicInput::SampleCount;
    const int32_t p = MicInput::Position();
    int32_t n = p - _prevRecordPos;
    // A negative difference means the write position has wrapped. In a ring of 1000, going from
    // 950 to 30 gives 30 + 1000 - 950 = 80 new samples.
    if (n < 0) n = p + count - _prevRecordPos;
    if (n <= 0) return !_recording->IsFull();
    n = std::min(n, count);
    // The scratch buffer only grows and is reused between frames; the span limits the work to the
    // n samples of this call.
    if (_copyBuffer.size() < static_cast<std::size_t>(n)) _copyBuffer.resize(static_cast<std::size_t>(n));
    const std::span<float> samples(_copyBuffer.data(), static_cast<std::size_t>(n));
    // In C++ the remainder of a negative number is negative, hence the added count and second
    // remainder. With p = 30, n = 80 and count = 1000, -50 becomes 950, the previous position.
    const int32_t offset = (((p - n) % count) + count) % count;
    MicInput::GetData(samples, offset);
    const float gain = _volumeMultiplier * MicInput::MicVolumeMultiplier();
    for (float& s : samples) s *= gain;
    _recording->Append(samples);
    _prevRecordPos = p;
    return !_recording->IsFull();
}

void Vocryst::OnStopGrab(::Verrin::Interaction::Interactables::IGrabbable&, ::Verrin::Interaction::Handlers::IGrabHandler&) {
    // Letting go matters only while a recording runs and speech has been heard; otherwise the
    // routine carries on.
    if (!_recordRoutine.IsRunning() || !_canThrow) return;
    // The routine is stopped first, since it would otherwise go on recording and reach
    // EndRecording a second time.
    StopRoutine(_recordRoutine);
    EndRecording();
}

// Turns the buffer into a playable clip, gives up the microphone and starts the charging. It is
// called from inside RecordRoutine, which returns straight after, and from OnStopGrab.
void Vocryst::EndRecording() {
    _recordRoutine = {};
    if (_recording == nullptr) return;
    // Reading has to begin at the first sample, while appending has left the position at the end.
    _recording->Rewind();
    // The clip asks for no more than the recording holds; past it the reader hands out silence.
    const int32_t length = std::max(0, static_cast<int32_t>(_actualRecordingTime * static_cast<float>(MicInput::SampleFrequency)));
    if (Engine::AudioClip* old = _clipToPlay.Get()) Engine::Object::DestroyImmediate(old);
    // The clip's reader holds the buffer weakly, so the clip can outlive the recording without
    // keeping it in memory.
    const std::weak_ptr<VocrystRecording> recording = _recording;
    _clipToPlay = Engine::AudioClip::Create(VoiceClipName, length, 1, MicInput::SampleFrequency, true,
                                            [recording](std::span<float> data) {
                                                if (const std::shared_ptr<VocrystRecording> held = recording.lock())
                                                    held->Read(data);
                                                else
                                                    std::fill(data.begin(), data.end(), 0.0f);
                                            });
    // The fade takes as long as the wait in ChargeAfterDelay, so the blinking there begins from
    // the charged colour.
    if (Engine::Material* material = _vocrystMaterial.Get())
        Engine::Tweens::MaterialColor(*material, _chargedColor, EmissionColor(), _waitTimeUntilRecord);
    PlayAtCrystal(_tickSoundEnd.Get());
    MicInput::StopRecording(this);
    _usesMicrophone = false;
    if (Engine::Material* button = _vocrystButtonMaterial.Get()) {
        // The button's blinking loops forever and would keep overwriting the colour, so it is
        // killed before the fade back.
        Engine::TweenManager::Kill(button);
        Engine::Tweens::MaterialColor(*button, _buttonStartColor, EmissionColor(), 0.5f);
    }
    if (isActiveAndEnabled()) StartRoutine(ChargeAfterDelay());
}

Engine::Routine Vocryst::ChargeAfterDelay() {
    co_yield Engine::WaitForSeconds{_waitTimeUntilRecord};
    // Both endless tweens are kept in members because OnDamaged has to stop them.
    if (Engine::Material* material = _vocrystMaterial.Get())
        _materialSequence = Engine::Tweens::MaterialColor(*material, _chargedColorMax, EmissionColor(), _chargedBlinkingInterval)
                                .SetEase(Engine::Ease::InOutBounce)
                                .SetLoops(-1, Engine::LoopType::Yoyo);
    if (Engine::Light* light = _light.Get())
        _lightSequence = Engine::Tweens::LightIntensity(*light, 9.0f, _chargedBlinkingInterval)
                             .SetEase(Engine::Ease::OutQuad)
                             .SetLoops(-1, Engine::LoopType::Yoyo);
    // Set only after the wait, so damage taken while the crystal is still charging does not set it
    // off.
    _canExplode = true;
}

// ---- The blast.

void Vocryst::OnDamaged(::WildWeave::EntityDamagedEvent&) {
    if (!_canExplode) return;
    // The blinking is stopped before the blast, as PlaybackBlast writes the same emission colour
    // every frame.
    if (_materialSequence.IsActive()) _materialSequence.Kill();
    if (_lightSequence.IsActive()) _lightSequence.Kill();
    // Cleared at once, so further damage during the playback cannot start a second blast.
    _canExplode = false;
    if (isActiveAndEnabled()) _playbackRoutine = StartRoutine(PlaybackBlast());
}

Engine::Routine Vocryst::PlaybackBlast() {
    Engine::AudioClip* clip = _clipToPlay.Get();
    if (Engine::AudioSource* source = _source.Get()) {
        source->SetClip(clip);
        source->Play();
    }
    Engine::ParticleSystem* particles = nullptr;
    if (_waveEffect) {
        const Entity wave = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_waveEffect)
                                .WithPosition(transform().position())
                                .WithParent(&transform())
                                .SpawnedBy(_entity);
        particles = ::Verrin::Entities::Components::GetVanticComponentInChildren<Engine::ParticleSystem>(wave);
    }
    // The wave may be destroyed between two frames of the routine, so it is held by handle and
    // looked up anew each time.
    const Engine::Handle<Engine::ParticleSystem> wave(particles);
    // Without a clip the length is zero; the loop is skipped and only the clean-up at the end
    // runs.
    const float length = clip != nullptr ? clip->length() : 0.0f;
    const float t0 = VerrinTime::time();
    std::vector<Entity> around;
    while (VerrinTime::time() < t0 + length) {
        const float loudness = _recording != nullptr ? _recording->Loudness() : 0.0f;
        // The colour reaches its maximum at a loudness of 2; a loudness of 1 gives the halfway
        // mix.
        SetEmission(Engine::Color::Lerp(_chargedColor, _chargedColorMax, std::clamp(loudness * 0.5f, 0.0f, 1.0f)));
        if (Engine::ParticleSystem* system = wave.Get())
            system->emission().rateOverTime = Engine::MinMaxCurve(loudness * _volumeMultiplier * _particleCountMultiplier);
        // A silent moment pushes and hurts nothing (no events of zero force or damage either).
        // Listeners may query physics themselves: the hits are taken first, then pushed.
        around.clear();
        if (loudness > 0.0f) {
            auto inside = ::Verrin::Entities::Query::GetEntities::InsideSphere(transform().position(), _explosionRadius);
            for (Entity entity : inside)
                if (entity != _entity) around.push_back(entity);
            // The query result is given back as soon as its entities, without the crystal itself,
            // have been copied to around.
            inside.Dispose();
        }
        // One noise value per frame is shared by all targets and changes smoothly with time, so
        // the pushes swell and fade together.
        const float noise = Engine::Mathf::PerlinNoise(VerrinTime::time() * 10.0f, 50.0f);
        for (Entity target : around) {
            // Each target gets its own random direction. The height is dropped, so the push stays
            // horizontal and does not point away from the crystal.
            const Engine::Vector3 r = Engine::Random::insideUnitSphere();
            ::WildWeave::EntityPhysicsExtensions::DirectForce(_entity, target,
                                                              loudness * noise * _explosionForce * Engine::Vector3(r.x, 0.0f, r.z),
                                                              Engine::ForceMode::VelocityChange);
            ::WildWeave::EntityDamageExtensions::DirectDamage(_entity, target, loudness * _explosionDamage, ::WildWeave::DamageType::Kinetic);
        }
        co_yield nullptr;
    }
    if (Engine::ParticleSystem* system = wave.Get()) system->Stop();
    if (Engine::AudioSource* source = _source.Get()) source->Stop();
    // The buffer goes last, after the source that reads from it through the clip has been stopped.
    _recording.reset();
    _playbackRoutine = {};
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
