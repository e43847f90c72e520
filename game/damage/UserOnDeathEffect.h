#pragma once
// The user's death: blocks magic and voice commands, clears magic, closes darkness and fog in while
// time almost stops, plays the death sound and a laugh, switches input off and the mixer to its death
// snapshot, and shows the death message. A revive withdraws the blocks, gives input back, returns the
// mixer to its start snapshot and restores fog, time and the message screen. A second death while dead
// is ignored.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/HealthComponent.h"
#include "game/flow/TimeScale.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Damage {

class UserOnDeathEffect : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* DeathSnapshotName = "UserDeathSettings";
    static constexpr float SnapshotTransitionTime = 0.5f;

    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetFadeOutDuration(float seconds) noexcept { _fadeOutDuration = seconds; }
    void SetFog(float endDistance, float startDistance, Engine::Color color) noexcept {
        _endFogDistance = endDistance;
        _startFogDistance = startDistance;
        _endFogColor = color;
    }
    void SetEndTimeScale(float scale) noexcept { _endTimeScale = scale; }
    void SetMessageScreen(Engine::SceneObject* screen) { _messageScreen = screen; }
    void SetDeathAudio(Audio::AudioAsset* deathAudio, Audio::AudioAssetCollection* laughs, float laughsDelay) {
        _deathAudio = deathAudio;
        _onDeathAudioLaughs = laughs;
        _deathLaughsAudioDelay = laughsDelay;
    }
    void SetAudioMixer(Engine::AudioMixer* mixer) { _audioMixer = mixer; }

    bool WasKilled() const noexcept { return _wasKilled; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnEntityKilled(::WildWeave::EntityKilledEvent& entityEvent);
    virtual void OnEntityRevived(::WildWeave::EntityRevivedEvent& entityEvent);

private:
    void RestoreScene();
    Engine::Routine PlayLaughAfterDelay();

    ::Verrin::Entities::Entity _entity;
    float _fadeOutDuration = 2.5f;
    float _endFogDistance = 0.8f;
    float _startFogDistance = 0.0f;
    Engine::Color _endFogColor = Engine::Color(0, 0, 0, 0);
    float _endTimeScale = 0.001f;
    Engine::Handle<Engine::SceneObject> _messageScreen;
    Engine::Handle<Audio::AudioAsset> _deathAudio;
    Engine::Handle<Audio::AudioAssetCollection> _onDeathAudioLaughs;
    float _deathLaughsAudioDelay = 0.5f;
    Engine::Handle<Engine::AudioMixer> _audioMixer;
    std::shared_ptr<TimeScale> _timeScale;
    float _prevEndFog = 0.0f;
    float _prevStartFog = 0.0f;
    Engine::Color _prevFogColor;
    bool _wasKilled = false;
};

} // namespace Verrin::WildWeave::Damage
