#pragma once
// The dungeon-layout generator's run-time component, as far as the game relies on it: it places a
// layout (tile templates at world poses) under one new root object, making each tile through its
// instantiation hook, or by plain instantiation when it has none (the copies then take no injection).
//
// Generate makes the root "Dungeon" under this object and the tiles in layout order; a placement
// without a live template, or one the hook makes nothing for, is logged and skipped. The tiles made
// are listed in tiles() until the next Generate. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/IDungeonObjectInstantiator.h"

namespace WildWeave {

struct TilePlacement {
    Engine::Handle<Engine::ObjectTemplate> Template;
    Engine::Vector3 Position = Engine::Vector3::zero();
    Engine::Quaternion Rotation = Engine::Quaternion::identity();
};

class DungeonLayoutGenerator final : public Engine::SceneComponent {
public:
    // Editor data: the hook; null for plain instantiation.
    void SetInstantiator(Engine::Ref<IDungeonObjectInstantiator> instantiator) { _instantiator = std::move(instantiator); }

    // The root of the new dungeon; null when a tile's start-up code destroyed it.
    Engine::SceneObject* Generate(const std::vector<TilePlacement>& layout);
    const std::vector<Engine::Handle<Engine::SceneObject>>& tiles() const noexcept { return _tiles; }

private:
    Engine::Ref<IDungeonObjectInstantiator> _instantiator;
    std::vector<Engine::Handle<Engine::SceneObject>> _tiles;
};

} // namespace WildWeave
