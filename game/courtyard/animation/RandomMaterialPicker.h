#pragma once
// Gives its object one of `_materials` at creation: one picked without quick repeats (so neighbouring
// props made in a row differ) becomes the material of every renderer on its object and its children.
// An empty list, or a picked material that is gone, changes nothing. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class RandomMaterialPicker final : public Engine::SceneComponent {
public:
    RandomMaterialPicker();

    // Editor data.
    std::vector<Engine::Handle<Engine::Material>> _materials;

protected:
    void Awake() override;
};

} // namespace WildWeave
