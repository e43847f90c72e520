#pragma once
// The safety stop of a closing cell door, on its moving part: something of _layersToCollideWith hit
// while the door closes stops the close where it is and opens the door again from that point (the
// opening starts at 1 minus how far the closing clip had run). A hit while the door opens, stands or
// by another layer changes nothing. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class DoorCollisionDetection final : public Engine::SceneComponent {
public:
    DoorCollisionDetection();

    // Editor data.
    Engine::LayerMask _layersToCollideWith;
    Engine::Handle<MechanicalCellDoor> _mechanicalCellDoor;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
