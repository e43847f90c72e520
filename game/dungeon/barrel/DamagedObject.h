#pragma once
// Scene objects shown together: one damage stage of a breakable prop, or its set of broken pieces.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

struct DamagedObject {
    std::vector<Engine::Handle<Engine::SceneObject>> DamagedGameObjects;

    // Shows or hides every object still alive.
    void SetActive(bool active) const {
        for (const Engine::Handle<Engine::SceneObject>& object : DamagedGameObjects)
            if (Engine::SceneObject* live = object.Get()) live->SetActive(active);
    }
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
