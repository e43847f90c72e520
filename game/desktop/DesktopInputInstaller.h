#pragma once
// The flat screen's platform installer ("None"). Every input id but "default/TypeToTalk" is bound to a
// flat-screen action (ticked) over the action of the same "map/action" path in the input-action asset
// given as editor data, which it enables; an id the asset lacks, or every id without an asset, reads as
// released and zero. "default/RawPose" and "default/TeleportPose" are one pose action, the camera of
// the first user rig found in the loaded scenes standing for the head and both hands. Then the
// services: the silent vibration executor, the gaze ray along the camera, no hand, finger or eye
// tracking, no on-screen keyboard and one grab-offset type for every hand.
#include <memory>

#include "game/flow/installers/platform/VRSpecificInstaller.h"

namespace Engine {
class InputActionAsset;
}

namespace Verrin::WildWeave {

class DesktopInputInstaller final : public VRSpecificInstaller {
public:
    static constexpr std::string_view PlatformName = "None";

    std::string_view VRPlatformName() const override { return PlatformName; }
    void InstallBindings() override;

    // Editor data: the keyboard, mouse and gamepad bindings of the flat-screen actions.
    void SetInputActions(std::shared_ptr<Engine::InputActionAsset> inputActions) {
        _inputActions = std::move(inputActions);
    }

private:
    std::shared_ptr<Engine::InputActionAsset> _inputActions;
};

} // namespace Verrin::WildWeave
