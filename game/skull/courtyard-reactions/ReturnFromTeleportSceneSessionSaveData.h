#pragma once
// The outcome of the last teleport scene, for this run only: the teleport scenes write it as they start
// and as things happen there (the last writer wins); the skull reads it once when its scene is loaded
// again and clears it.
#include <cstdint>

#include "packages/saving/SessionSaveData.h"

namespace WildWeave {

enum class ReturnFromTeleportSceneFlag : int32_t {
    None = 0,
    ElevatedNothingDropped = 1,
    ElevatedObjectDropped = 2,
    ElevatedUserDropped = 3,
    Hallway = 4,
    RuzuDivavuz = 5,
    RuzuDivavuzBrokeGaragamel = 6,
    RuzuDivavuzUsedDisturbic = 7,
    CellDidntFindRing = 8,
    CellFoundRing = 9,
    CellAlreadyFoundRing = 10,
    RuinsNotCompleted = 11,
    RuinsCompleted = 12,
    RuinsAlreadyCompleted = 13,
    Fortress = 14,
    FortressCompleted = 15,
    InfinityFortress = 16,
};

class ReturnFromTeleportSceneSessionSaveData : public Verrin::Saving::SessionSaveData {
public:
    ReturnFromTeleportSceneFlag Flag = ReturnFromTeleportSceneFlag::None;

protected:
    void Reset() override { Flag = ReturnFromTeleportSceneFlag::None; }
};

} // namespace WildWeave
