/*
 * Ties the muting of user sounds to the component's enabled state. Enabling subscribes to the
 * sound and camera events and then runs the cameras' present tiles through the same handler that
 * later changes reach. That handler may disable the component, and OnDisable takes both
 * subscriptions back.
 */
#include "game/dungeon/start-room/SilenceSoundFromUserInStartRoom.h"

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentTypes.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::TESSERA {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using CameraTileDelegate = Engine::Delegate<void(Engine::Camera*, Engine::Tile*)>;

SilenceSoundFromUserInStartRoom::SilenceSoundFromUserInStartRoom() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SilenceSoundFromUserInStartRoom>(&SilenceSoundFromUserInStartRoom::CopyFields), true);
    (void)registered;
}

void SilenceSoundFromUserInStartRoom::Awake() { _startRoomTile = GetComponent<Engine::Tile>(); }

void SilenceSoundFromUserInStartRoom::OnEnable() {
    // The flag pairs each subscription with one removal, so neither handler is added twice.
    if (!_subscribed) {
        _subscribed = true;
        EntityEvents::SubscribeTo<&SilenceSoundFromUserInStartRoom::OnEntityHeardSound>(this, HeardSoundListenerOrder);
        ::WildWeave::DungeonCullingCamera::CameraChangedTileEvent().Add(
            CameraTileDelegate::From<&SilenceSoundFromUserInStartRoom::OnCameraChangedTile>(this));
    }
    // A copy: switching off inside the loop must not meet a list that changes under it.
    const std::vector<::WildWeave::DungeonCullingCamera::CameraTile> cameras = ::WildWeave::DungeonCullingCamera::TilesContainingCamera();
    for (const auto& entry : cameras) {
        // The handler may have disabled the component for an earlier camera, and the remaining
        // entries then no longer matter.
        if (!enabled()) break;
        OnCameraChangedTile(entry.camera.Get(), entry.tile.Get());
    }
}

void SilenceSoundFromUserInStartRoom::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&SilenceSoundFromUserInStartRoom::OnEntityHeardSound>(this);
    ::WildWeave::DungeonCullingCamera::CameraChangedTileEvent().Remove(
        CameraTileDelegate::From<&SilenceSoundFromUserInStartRoom::OnCameraChangedTile>(this));
}

void SilenceSoundFromUserInStartRoom::OnCameraChangedTile(Engine::Camera* /*camera*/, Engine::Tile* tile) {
    // If Awake found no Tile, the start tile is null, and the first camera in any tile switches
    // the component off.
    if (tile == nullptr || tile == _startRoomTile.Get()) return;
    SetEnabled(false);
}

void SilenceSoundFromUserInStartRoom::OnEntityHeardSound(AI::EntityHeardSoundEvent& /*heard*/, Entity /*listener*/, Entity source) {
    // Sounds from other sources pass on untouched.
    if (source.IsOrIsCausedByUser()) EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave::TESSERA
