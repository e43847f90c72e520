#pragma once
// Keeps creatures from hearing the player while the player is still in the level's start room: while
// enabled it consumes every EntityHeardSoundEvent whose source is the user or was caused by the user
// (a global listener of the after band at order -1000000, ahead of the agents' hearing at order 0), so
// no later listener gets it. It switches itself off as soon as any culling camera is found in a known
// tile other than the start room's (the Tile on its own object, found when it wakes), at enable from
// DungeonCullingCamera::TilesContainingCamera and then from its change event; a camera outside every
// tile changes nothing. Once off it stays off unless enabled again. Namespace Verrin::WildWeave::TESSERA.
// Main thread only.
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Tile.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA {

class SilenceSoundFromUserInStartRoom final : public Engine::SceneComponent {
public:
    static constexpr int32_t HeardSoundListenerOrder = -1000000;

    SilenceSoundFromUserInStartRoom();
    SilenceSoundFromUserInStartRoom(const SilenceSoundFromUserInStartRoom& other) : Engine::SceneComponent(other) {}
    static void CopyFields(const SilenceSoundFromUserInStartRoom&, SilenceSoundFromUserInStartRoom&) {}

    const Engine::Tile* StartRoomTile() const noexcept { return _startRoomTile.Get(); }

    void OnCameraChangedTile(Engine::Camera* camera, Engine::Tile* tile);
    void OnEntityHeardSound(AI::EntityHeardSoundEvent& heard, ::Verrin::Entities::Entity listener,
                            ::Verrin::Entities::Entity source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::Tile> _startRoomTile;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::TESSERA
