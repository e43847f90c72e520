#pragma once
// Restarts the dungeon level once the death transition has finished.
#include "engine/scene/SceneComponent.h"
#include "game/damage/UserDeathTransitionFinishedEvent.h"

namespace Verrin::WildWeave::Damage {

class RestartDungeonOnUserDeath : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTransitionFinished(UserDeathTransitionFinishedEvent& entityEvent);
};

} // namespace Verrin::WildWeave::Damage
