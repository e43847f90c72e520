/*
 * Enables the UIDocument on the component's own scene object, or does nothing when there is none.
 */
#include "game/menu/traversal/MenuActivate.h"

#include "engine/scene/SceneObject.h"
#include "engine/uitk/UIDocument.h"

namespace Verrin::Menu {

void MenuActivate::Awake() {
    if (auto* document = sceneObject().GetComponent<Engine::UIElements::UIDocument>()) document->SetEnabled(true);
}

} // namespace Verrin::Menu
