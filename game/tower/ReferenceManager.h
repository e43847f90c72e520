#pragma once
// The game manager's references to the scene's one-of-a-kind objects, as other folders use them.
// REF_Skull is the scene's skull component (game/skull's Skull::Of reads it typed), set by the skull
// on its first frame; it reads as null once the skull is gone or before it starts. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

struct ReferenceManager {
    Engine::Handle<Engine::SceneComponent> REF_Skull;
};

} // namespace WildWeave
