/*
 * Switches a mixer between two snapshots as the culling camera's event reports tile changes. Awake
 * looks both snapshots up once, OnEnable subscribes, and the handler compares the reported tile
 * with the remembered one. _listening pairs the event's Add with one Remove, whether that happens
 * on disable or on destruction.
 */
#include "game/ambience/EndStartMixerAdjustment.h"

#include <utility>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/DungeonCullingCamera.h"

namespace WildWeave {

// Instantiated copies keep their editor data.
EndStartMixerAdjustment::EndStartMixerAdjustment() {
    // The local static makes the registration run once, on the first default construction, however
    // many instances follow.
    static const bool registered = (Engine::ComponentTypes::Register<EndStartMixerAdjustment>(), true);
    (void)registered;
}

// _listening stays false in the copy: the handler is bound to the source's address, and a copied
// true would make OnEnable return without subscribing the copy. Its snapshots stay null until its
// own Awake.
EndStartMixerAdjustment::EndStartMixerAdjustment(const EndStartMixerAdjustment& other)
    : Engine::SceneComponent(other),
      _audioMixerGroupToAffect(other._audioMixerGroupToAffect),
      _startTileName(other._startTileName),
      _endTileName(other._endTileName) {}

EndStartMixerAdjustment::~EndStartMixerAdjustment() {
    // Only unsubscribes; unlike OnDisable it does not move the mixer.
    if (_listening)
        DungeonCullingCamera::CameraChangedTileEvent().Remove(
            DungeonCullingCamera::CameraChangedTileHandler::From<&EndStartMixerAdjustment::OnCameraChangedTile>(this));
}

void EndStartMixerAdjustment::SetReferences(Engine::AudioMixer* audioMixerGroupToAffect, std::string startTileName,
                                            std::string endTileName) {
    _audioMixerGroupToAffect = Engine::Handle<Engine::AudioMixer>(audioMixerGroupToAffect);
    _startTileName = std::move(startTileName);
    _endTileName = std::move(endTileName);
}

void EndStartMixerAdjustment::Awake() {
    const Engine::AudioMixer* mixer = _audioMixerGroupToAffect.Get();
    // Both snapshots then stay null, and later transitions do nothing.
    if (mixer == nullptr) return;
    _originalSnapshot = Engine::Handle<Engine::AudioMixerSnapshot>(mixer->FindSnapshot(MainSettingsName));
    _endStartRoomSnapshot = Engine::Handle<Engine::AudioMixerSnapshot>(mixer->FindSnapshot(StartEndSettingsName));
}

void EndStartMixerAdjustment::OnEnable() {
    if (_listening) return;
    DungeonCullingCamera::CameraChangedTileEvent().Add(
        DungeonCullingCamera::CameraChangedTileHandler::From<&EndStartMixerAdjustment::OnCameraChangedTile>(this));
    _listening = true;
}

void EndStartMixerAdjustment::OnDisable() {
    if (_listening) {
        DungeonCullingCamera::CameraChangedTileEvent().Remove(
            DungeonCullingCamera::CameraChangedTileHandler::From<&EndStartMixerAdjustment::OnCameraChangedTile>(this));
        _listening = false;
    }
    // Runs even when the component was not listening. _lastTile is kept, so the first report after
    // enabling again is compared with the tile from before.
    TransitionTo(_originalSnapshot);
}

bool EndStartMixerAdjustment::NameHasStartOrEnd(const Engine::Tile& tile) const {
    const std::string& name = tile.sceneObject().name();
    // A case-sensitive match anywhere in the name. An editor name left empty is found in any
    // string, so it would match every tile.
    return name.find(_startTileName) != std::string::npos || name.find(_endTileName) != std::string::npos;
}

void EndStartMixerAdjustment::OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile) {
    if (camera == nullptr || !camera->CompareTag("MainCamera")) return;
    if (tile == nullptr || NameHasStartOrEnd(*tile)) {
        // Asked for again on each such report, for example when going straight from the start tile
        // to the end tile.
        TransitionTo(_endStartRoomSnapshot);
    } else if (const Engine::Tile* previous = _lastTile.Get(); previous != nullptr && NameHasStartOrEnd(*previous)) {
        // Needs a remembered tile that still exists and matched: with "Start" as the start name,
        // "StartRoom" to "Corridor" moves back, while "Corridor" to "Hall" leaves the mixer alone.
        TransitionTo(_originalSnapshot);
    }
    // Stored last, because the branch above needs the previous tile. Reports from other cameras
    // have already returned and cannot overwrite it.
    _lastTile = Engine::Handle<Engine::Tile>(tile);
}

void EndStartMixerAdjustment::TransitionTo(const Engine::Handle<Engine::AudioMixerSnapshot>& snapshot) {
    if (Engine::AudioMixerSnapshot* live = snapshot.Get()) live->TransitionTo(TransitionTime);
}

} // namespace WildWeave
