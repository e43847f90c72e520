#pragma once
// Removes its object for good on the first frame it is more than 5 m from the player's view point and
// behind the view direction (more than 90 degrees off it). Without a main camera the direction is zero
// and nothing is removed. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Ruins {

class DisableOutOfSight : public Engine::SceneComponent {
public:
    static constexpr float MinDistance = 5.0f;

    void Update() override;
};

} // namespace Verrin::WildWeave::Ruins
