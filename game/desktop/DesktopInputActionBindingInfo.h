#pragma once
// The flat screen's binding paths and glyphs: the path of an action's first binding in the last used
// binding group, and the glyph sprite named for that path in the editor's list (a later entry for the
// same path replaces an earlier one). Without the last used device, or with no group, nothing is found.
// Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "game/desktop/types/IInputActionBindingInfo.h"

namespace Verrin::WildWeave {

class DesktopLastUsedInputDevice;

class DesktopInputActionBindingInfo final : public IInputActionBindingInfo {
public:
    struct InputActionSprite {
        std::string BindingPath;  // a control path ("<Keyboard>/e")
        std::string Sprite;
    };
    // Editor data.
    struct InputActionBindingInfos {
        std::vector<InputActionSprite> InputBindingSprites;
    };

    DesktopInputActionBindingInfo(const InputActionBindingInfos& infos, std::shared_ptr<DesktopLastUsedInputDevice> lastUsedInputDevice);

    bool TryGetInputActionSprite(const Input::IInputAction& action, std::string& sprite) const override;
    bool TryGetInputActionSpriteVanticInput(const Engine::InputAction& action, std::string& sprite) const override;
    bool TryGetBindingPath(const Input::IInputAction& action, std::string& path) const override;
    bool TryGetBindingPathVanticInput(const Engine::InputAction& action, std::string& path) const override;

private:
    bool TryGetSprite(const std::string& path, std::string& sprite) const;

    std::unordered_map<std::string, std::string> _sprites;
    std::shared_ptr<DesktopLastUsedInputDevice> _lastUsedInputDevice;
};

// The editor's glyph list as a data asset:
//   {"type": "DesktopInputActionBindingInfos", "name": "...",
//    "InputBindingSprites": [{"BindingPath": "<Keyboard>/e", "Sprite": "keyboard-e"}]}
class DesktopInputActionBindingInfosAsset : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "DesktopInputActionBindingInfos";
    explicit DesktopInputActionBindingInfosAsset(std::string name = "DesktopInputActionBindingInfos") : Object(std::move(name)) {}

    DesktopInputActionBindingInfo::InputActionBindingInfos infos;
};

void from_json(const nlohmann::json& json, DesktopInputActionBindingInfosAsset& asset);

} // namespace Verrin::WildWeave
