/*
 * Replaces the panel settings of the UIDocument on its own object, once, in Awake.
 */
#include "game/menu/rig/InitializeWorldSpaceUIIfVR.h"

#include "engine/scene/SceneObject.h"
#include "engine/uitk/UIDocument.h"

namespace Verrin::Menu {

void InitializeWorldSpaceUIIfVR::Awake() {
    // Without world-space settings the document keeps its own.
    if (_userInfo == nullptr || !_userInfo->IsVR() || _vrPanelSettings == nullptr) return;
    if (auto* document = sceneObject().GetComponent<Engine::UIElements::UIDocument>())
        document->SetPanelSettings(_vrPanelSettings);
}

} // namespace Verrin::Menu
