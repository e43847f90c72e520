/*
 * Document elements are not scene components, so this one passes each label to the container
 * itself, once, in Awake. The container must be set before that, and labels added later are not
 * reached.
 */
#include "game/menu/input/InjectIntoMenuInputLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/input/MenuInputLabel.h"

namespace Verrin::Menu {

void InjectIntoMenuInputLabel::Awake() {
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    auto* document = sceneObject().GetComponent<Engine::UIElements::UIDocument>();
    Engine::UIElements::VisualElement* root = document == nullptr ? nullptr : document->rootVisualElement();
    if (container == nullptr || root == nullptr) return;
    for (MenuInputLabel* label : root->QueryAll<MenuInputLabel>()) container->Inject(*label);
}

} // namespace Verrin::Menu
