#pragma once
// Raised globally (no target, no source) to start the current scene again; SceneRestartManager answers.
namespace WildWeave::TowerServices {

struct RestartLevelEvent {};

} // namespace WildWeave::TowerServices
