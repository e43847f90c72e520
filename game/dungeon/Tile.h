#pragma once
// The generated dungeon's tile: the component on the root of each tile template the layout generator
// places. A mural piece acts only with one among its ancestors. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class Tile final : public Engine::SceneComponent {};

} // namespace WildWeave
