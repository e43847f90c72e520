/*
 * Names the golf layers and switches off collisions between Cup and CupCover.
 */
#include "game/courtyard/golf/GolfLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace WildWeave::GolfLayers {

void ApplyProjectSettings() {
    Engine::LayerMask::SetLayerName(Ball, "Golf Ball");
    Engine::LayerMask::SetLayerName(Cup, "Golf Cup");
    Engine::LayerMask::SetLayerName(CupCover, "Golf Cup Cover");
    Engine::LayerMask::SetLayerName(Green, "Golf Green");
    // Only this pair is changed; Ball still collides with the covers as before.
    Engine::Physics::IgnoreLayerCollision(Cup, CupCover, true);
}

} // namespace WildWeave::GolfLayers
