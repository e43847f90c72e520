#pragma once
// An ambience zone: when AmbianceZoneTransitionEvent is raised on its entity, the mixer moves to the
// zone's snapshot, unless the music player is playing (IsInOverride, shared by all zones and changed
// only by MusicPlayerOnEvent, heard by every enabled zone). Main thread only.
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/ambience/AmbienceComponents.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class AmbianceZone : public Engine::SceneComponent {
public:
    // True while the music player plays; outlives scenes (kept in the engine's state).
    static bool IsInOverride() noexcept;
    static void SetIsInOverride(bool value) noexcept;

    ~AmbianceZone() override;

    // Editor data.
    void SetSnapshot(Engine::AudioMixerSnapshot* snapshot) { _snapshot = Engine::Handle<Engine::AudioMixerSnapshot>(snapshot); }
    void SetSnapShotTransitionTime(float seconds) { _snapShotTransitionTime = seconds; }

    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    void OnTransition(AmbianceZoneTransitionEvent& transition);
    void OnMusicPlayer(MusicPlayerOnEvent& music);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterAmbienceFieldTables();

    Engine::Handle<Engine::AudioMixerSnapshot> _snapshot;
    float _snapShotTransitionTime = 1.0f;
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
    bool _listening = false;
};

} // namespace WildWeave
