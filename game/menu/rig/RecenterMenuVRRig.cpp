#include "game/menu/rig/RecenterMenuVRRig.h"

#include <cmath>

#include "engine/input/XRInputDevices.h"

namespace Verrin::Menu {

void RecenterMenuVRRig::Awake() {
    _defPosition = transform().position();
    _defRotation = transform().rotation();
}

void RecenterMenuVRRig::OnEnable() { StartRoutine(Recenter()); }

Engine::Routine RecenterMenuVRRig::Recenter() {
    Engine::XRInputDevice head = Engine::XRInputDevices::GetDeviceAtXRNode(Engine::XRNode::CenterEye);
    while (!head.isValid()) {
        co_yield nullptr;
        head = Engine::XRInputDevices::GetDeviceAtXRNode(Engine::XRNode::CenterEye);
    }
    co_yield nullptr;
    while (true) {
        bool tracked = false;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        if (head.TryGetIsTracked(tracked) && tracked && head.TryGetDevicePosition(position) &&
            head.TryGetDeviceRotation(rotation)) {
            Place(position, rotation);
            co_return;
        }
        co_yield nullptr;
    }
}

void RecenterMenuVRRig::Place(Engine::Vector3 position, Engine::Quaternion rotation) {
    float yaw = std::fmod(rotation.eulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    const Engine::Quaternion rigRotation =
        _defRotation * Engine::Quaternion::Inverse(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    transform().SetRotation(rigRotation);
    const Engine::Vector3 turned = rigRotation * position;
    const float rigY = transform().position().y;
    transform().SetPosition({_defPosition.x - turned.x, rigY, _defPosition.z - turned.z});
    if (Engine::Transform* panel = _menuPanel.Get()) {
        const Engine::Vector3 at = panel->position();
        panel->SetPosition({at.x, position.y + rigY + _panelYOffset, at.z});
    }
}

} // namespace Verrin::Menu
