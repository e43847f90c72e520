#pragma once
// The dungeon's intercom: a wall box that plays spoken lines through a sound entity under it and shows
// their loudness on a level-meter bar. When it wakes it takes the meter's authored y scale as the full
// height and lays the meter flat (y scale 0). PlayTheSound spawns the line (spawned by the intercom's
// entity, parented at the intercom's origin) and starts a new meter routine, which replaces the running
// one; an earlier line keeps playing to its end. Each frame of a line the meter's y scale is the full
// height times a smoothed loudness (the mean spectrum magnitude through `_audioVolumeRange`), over the
// pause-aware unscaled clock, so a paused line holds the meter; after the clip's length it is flat
// again. While enabled, the death of its entity stops the line being played (destroying its sound
// entity). The meter routine runs on this component and stops with it. Main thread only.
#include <array>

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

class Intercom : public Engine::SceneComponent {
public:
    static constexpr std::size_t SampleCount = 512;

    Intercom();
    ~Intercom() override;
    static void CopyFields(const Intercom& from, Intercom& to);

    // Plays one line; a null asset plays nothing.
    void PlayTheSound(::Verrin::Audio::AudioAsset* audioAsset);

    // The line being played (its entity is null before the first).
    const ::WildWeave::AudioEntity& audioEntity() const noexcept { return _audioEntity; }
    float prevVolume() const noexcept { return _prevVolume; }
    float audioLevelStartHeight() const noexcept { return _audioLevelStartHeight; }

    // Editor data.
    Engine::Handle<Engine::Transform> _audioLevelTransform;
    float _audioLevelLerpSpeed = 10.0f;
    ::Verrin::Common::CurvedRange _audioVolumeRange{0.0f, 0.05f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine MeterRoutine(::WildWeave::AudioEntity sound);
    void OnKilled(::WildWeave::EntityKilledEvent& killed);
    void SetMeterHeight(float y);

    // Scratch for one frame's spectrum; holds nothing between frames.
    static std::array<float, SampleCount> _sampleBuffer;

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _subscribed;
    Engine::RoutineHandle _intercomPlayRoutine;
    ::WildWeave::AudioEntity _audioEntity;
    float _audioLevelStartHeight = 0.0f;
    float _prevVolume = 0.0f;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
