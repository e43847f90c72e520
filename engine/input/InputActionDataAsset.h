#pragma once
// An input action asset as a data asset, so that the keys, buttons and sticks of the game's actions are
// authored as files under assets/:
//
//   {"type": "InputActionAsset", "name": "Flat Screen Input",
//    "controlSchemes": [{"name": "Keyboard and Mouse", "devices": ["Keyboard", {"layout": "Mouse", "optional": true}]}],
//    "maps": [{"name": "DesktopUser", "actions": [
//        {"name": "Jump", "type": "Button", "bindings": [{"path": "<Keyboard>/space", "groups": ["Keyboard and Mouse"]}]},
//        {"name": "Move", "type": "Value", "bindings": [{"composite": "2DVector", "up": "<Keyboard>/w",
//            "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d", "groups": [...]}]}]}]}
//
// "type" is "Button" (the default), "Value" or "PassThrough"; "groups" is optional. A description that
// does not fit (a wrong shape, an unknown control path, a group that names no control scheme, a name
// used twice) is refused whole: from_json throws std::invalid_argument and the asset keeps what it had.
// Nothing is enabled. Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/input/InputAction.h"

namespace Engine {

class InputActionDataAsset : public Object {
public:
    static constexpr const char* AssetTypeName = "InputActionAsset";

    explicit InputActionDataAsset(std::string name = "InputActionAsset") : Object(std::move(name)) {}

    // Null until the asset is read. Shared, so that what reads the actions outlives the data asset.
    const std::shared_ptr<InputActionAsset>& actions() const noexcept { return _actions; }
    void SetActions(std::shared_ptr<InputActionAsset> actions) { _actions = std::move(actions); }

    // The description read into a new asset (std::invalid_argument when it does not fit).
    static std::shared_ptr<InputActionAsset> Parse(const nlohmann::json& json);

private:
    std::shared_ptr<InputActionAsset> _actions;
};

void from_json(const nlohmann::json& json, InputActionDataAsset& asset);

} // namespace Engine
