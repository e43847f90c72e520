#pragma once
// The scene the player is in, on the scene entity (Entity::Scene()); added on arrival by the scene's
// SceneTransitionManager. Read it from Entity::Scene().
#include "game/flow/events/ThraneScene.h"

namespace Verrin::WildWeave {

struct SceneComponent {
    ThraneScene Scene = ThraneScene::Tower;

    // Whether the mask holds the flag that bears the name of Scene.
    constexpr bool HasFlag(ThraneSceneMask sceneMask) const noexcept {
        const ThraneSceneMask flag = ToMask(Scene);
        return flag != ThraneSceneMask::None && (sceneMask & flag) == flag;
    }
};

} // namespace Verrin::WildWeave
