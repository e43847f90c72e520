#pragma once
// Places the headset menu's rig each time it is enabled (every opening of the menu in headset play):
// the player's head stands where the rig stood when it was made, facing along the rig's first facing
// turned by the head's yaw, and the panel's height follows the head (plus the offset). The head is the
// centre-eye device: looked up every frame until it is valid, then, a frame later, read every frame
// until it reports tracked with a position and a rotation. The rig's own height is left to its height
// pivot. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::Menu {

void RegisterMenuRigFieldTables();

class RecenterMenuVRRig : public Engine::SceneComponent {
public:
    // Editor data: the panel's transform and the height added to the head's.
    void SetMenuPanel(Engine::Transform* panel) { _menuPanel = panel; }
    void SetPanelYOffset(float offset) noexcept { _panelYOffset = offset; }

    // Places the rig for a head at `position` and `rotation` in tracking space.
    void Place(Engine::Vector3 position, Engine::Quaternion rotation);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    friend void RegisterMenuRigFieldTables();
    Engine::Routine Recenter();

    Engine::Handle<Engine::Transform> _menuPanel;
    float _panelYOffset = 0.0f;
    Engine::Vector3 _defPosition;
    Engine::Quaternion _defRotation = Engine::Quaternion::identity();
};

} // namespace Verrin::Menu
