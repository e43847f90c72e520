/*
 * Picks one material and shares it with every renderer below the object, inactive ones included,
 * in a single pass when the component awakes.
 */
#include "game/courtyard/animation/RandomMaterialPicker.h"

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/RandomUtil.h"

namespace WildWeave {

RandomMaterialPicker::RandomMaterialPicker() {
    static const bool registered = (Engine::ComponentTypes::Register<RandomMaterialPicker>(), true);
    (void)registered;
}

void RandomMaterialPicker::Awake() {
    // The empty check comes before the draw, so the random helper is not given a list without
    // entries.
    if (_materials.empty()) return;
    Engine::Material* material = Verrin::Common::RandomUtil::GetBetterRandom(_materials).Get();
    if (material == nullptr) return;
    std::vector<Engine::Renderer*> renderers;
    sceneObject().GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* renderer : renderers) renderer->SetSharedMaterial(material);
}

} // namespace WildWeave
