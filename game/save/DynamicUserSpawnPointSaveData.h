#pragma once
// Where the player stood when the courtyard was last loaded in this run: their floor position and
// facing. Kept for the run only; the origin and no rotation until something is stored.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Save {

class DynamicUserSpawnPointSaveData : public Saving::SessionSaveData {
public:
    Engine::Vector3 SpawnPosition = Engine::Vector3::zero();
    Engine::Quaternion SpawnRotation = Engine::Quaternion::identity();

protected:
    void Reset() override {
        SpawnPosition = Engine::Vector3::zero();
        SpawnRotation = Engine::Quaternion::identity();
    }
};

} // namespace Verrin::WildWeave::Save
