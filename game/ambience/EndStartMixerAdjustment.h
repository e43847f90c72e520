#pragma once
// The dungeon's start and end rooms sound apart: while the main camera is in the start or the end tile
// (a tile whose object name contains _startTileName or _endTileName), or in no tile at all, the mixer
// moves to its "StartEndSettings" snapshot; coming from the end or the start tile into another it moves
// back to "MainSettings". Both transitions take TransitionTime; disabling goes back to "MainSettings".
// Cameras not tagged "MainCamera" are ignored. Coming from no tile into an ordinary one changes nothing.
// The snapshots are looked up by name when the component wakes; a mixer without one of them leaves that
// transition out. Main thread only.
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/dungeon/Tile.h"

namespace WildWeave {

class EndStartMixerAdjustment : public Engine::SceneComponent {
public:
    static constexpr const char* MainSettingsName = "MainSettings";
    static constexpr const char* StartEndSettingsName = "StartEndSettings";
    static constexpr float TransitionTime = 3.0f;

    EndStartMixerAdjustment();
    // Copies take the editor data only.
    EndStartMixerAdjustment(const EndStartMixerAdjustment& other);
    // Also freed without its disable callback (an engine reset): it must not stay subscribed.
    ~EndStartMixerAdjustment() override;

    // Editor data, set before the component wakes.
    void SetReferences(Engine::AudioMixer* audioMixerGroupToAffect, std::string startTileName, std::string endTileName);

    // The tile the main camera was last reported in (null: none, or gone).
    Engine::Tile* LastTile() const noexcept { return _lastTile.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile);
    bool NameHasStartOrEnd(const Engine::Tile& tile) const;
    static void TransitionTo(const Engine::Handle<Engine::AudioMixerSnapshot>& snapshot);

    Engine::Handle<Engine::AudioMixer> _audioMixerGroupToAffect;
    std::string _startTileName;
    std::string _endTileName;
    Engine::Handle<Engine::AudioMixerSnapshot> _originalSnapshot;
    Engine::Handle<Engine::AudioMixerSnapshot> _endStartRoomSnapshot;
    Engine::Handle<Engine::Tile> _lastTile;
    bool _listening = false;
};

} // namespace WildWeave
