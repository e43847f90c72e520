#pragma once
// The flat screen's platform installer ("None"). It enables the input-action asset given as editor
// data, then leaves its gameplay map "DesktopUser" on and its "UI" map off (the menu switches them).
// Every live input id is bound to a flat-screen action (ticked) over the asset's action its reference
// names (ActionReference: "DesktopUser/<the id's last part>", "desktop/GrabDistanceActive" sharing
// "DesktopUser/GrabDistance", "desktop/UISelect" and "desktop/UIBack" on "UI/Submit" and "UI/Cancel",
// "default/Menu" on "Menu/Menu", a map the menu leaves on so that its button works in the open menu);
// the ids only a headset produces, an action the asset lacks, or every id without an asset, read as
// released and zero; "default/TypeToTalk" is not bound. "default/RawPose" and "default/TeleportPose"
// are one pose action, the camera of the first user rig found in the loaded scenes standing for the
// head and both hands. Then the services: the silent vibration executor, the gaze ray along the
// camera, no hand, finger or eye tracking, no on-screen keyboard, one grab-offset type for every hand,
// the binding glyphs (DesktopInputActionBindingInfo, with the editor's glyph list) and the last used
// input device (DesktopLastUsedInputDevice, made at once) over the gameplay map and the "UI" map of the
// input system's project-wide actions (none when those are unset or have no "UI" map), with the run's
// session record when one is bound.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/desktop/DesktopInputActionBindingInfo.h"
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

    static constexpr const char* GameplayMap = "DesktopUser";
    static constexpr const char* UIMap = "UI";
    static constexpr const char* MenuMap = "Menu";
    // The "map/action" path of the asset's action behind a live id; none for the ids only a headset
    // produces and for "default/TypeToTalk".
    static std::optional<std::string> ActionReference(std::string_view id);

    // Editor data: the keyboard, mouse and gamepad bindings of the flat-screen actions.
    void SetInputActions(std::shared_ptr<Engine::InputActionAsset> inputActions) {
        _inputActions = std::move(inputActions);
    }
    // Editor data: the glyphs of the binding paths.
    void SetInputActionBindingInfos(DesktopInputActionBindingInfo::InputActionBindingInfos infos) {
        _inputActionBindingInfos = std::move(infos);
    }

private:
    std::shared_ptr<Engine::InputActionAsset> _inputActions;
    DesktopInputActionBindingInfo::InputActionBindingInfos _inputActionBindingInfos;
};

} // namespace Verrin::WildWeave
