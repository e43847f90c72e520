#pragma once
// The dungeon's ambience players. Main thread only.
//
// FortressAmbianceManager: on creation, only when a dungeon event loaded the scene, every entry whose
// Level is the event's level in turn sets its clip on the audio source and plays it, so the last match
// is what plays. RandomFortressAmbianceManager: on creation plays one of its clips, picked without a
// quick repeat (RandomUtil::GetBetterRandom). AutoActivateVolumeKnowWhenVisible: the first time its
// object becomes visible to any camera it turns the knob to _startVolume; later changes do nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/VolumeKnob.h"
#include "game/flow/events/SceneEvents.h"

namespace WildWeave {

class FortressAmbianceManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct AmbianceLevel {
        int32_t Level = 0;
        Engine::Handle<Engine::AudioClip> AmbianceClip;
    };

    FortressAmbianceManager();
    static void CopyFields(const FortressAmbianceManager& from, FortressAmbianceManager& to) {
        to._audioSource = from._audioSource;
        to._ambianceLevels = from._ambianceLevels;
    }

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    Engine::AudioSource* audioSource() const noexcept { return _audioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source) noexcept { _audioSource = source; }
    const std::vector<AmbianceLevel>& ambianceLevels() const noexcept { return _ambianceLevels; }
    void SetAmbianceLevels(std::vector<AmbianceLevel> levels) { _ambianceLevels = std::move(levels); }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::AudioSource> _audioSource;
    std::vector<AmbianceLevel> _ambianceLevels;
    std::optional<Verrin::WildWeave::LoadDungeonSceneEvent> _dungeonSceneEvent;
};

class RandomFortressAmbianceManager final : public Engine::SceneComponent {
public:
    RandomFortressAmbianceManager();
    static void CopyFields(const RandomFortressAmbianceManager& from, RandomFortressAmbianceManager& to) {
        to._audioSource = from._audioSource;
        to._ambianceClips = from._ambianceClips;
    }

    // Editor data.
    Engine::AudioSource* audioSource() const noexcept { return _audioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source) noexcept { _audioSource = source; }
    const std::vector<Engine::Handle<Engine::AudioClip>>& ambianceClips() const noexcept { return _ambianceClips; }
    void SetAmbianceClips(std::vector<Engine::Handle<Engine::AudioClip>> clips) { _ambianceClips = std::move(clips); }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::AudioSource> _audioSource;
    std::vector<Engine::Handle<Engine::AudioClip>> _ambianceClips;
};

class AutoActivateVolumeKnowWhenVisible final : public Engine::SceneComponent {
public:
    AutoActivateVolumeKnowWhenVisible();
    static void CopyFields(const AutoActivateVolumeKnowWhenVisible& from, AutoActivateVolumeKnowWhenVisible& to) {
        to._volumeKnob = from._volumeKnob;
        to._startVolume = from._startVolume;
    }

    bool HasBecomeVisible() const noexcept { return _hasBecomeVisible; }

    // Editor data.
    VolumeKnob* volumeKnob() const noexcept { return _volumeKnob.Get(); }
    void SetVolumeKnob(VolumeKnob* knob) noexcept { _volumeKnob = knob; }
    float startVolume() const noexcept { return _startVolume; }
    void SetStartVolume(float volume) noexcept { _startVolume = volume; }

    void OnBecameVisible() override;

private:
    Engine::Handle<VolumeKnob> _volumeKnob;
    float _startVolume = 0.25f;
    bool _hasBecomeVisible = false;
};

} // namespace WildWeave
