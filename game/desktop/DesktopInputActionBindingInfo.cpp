/*
 * Answers which control an action is bound to on the device in use, and which glyph shows it.
 * Sprite queries first find a binding path and then look it up in the map built by the
 * constructor; queries on the game's own action type unwrap it to the engine action and share the
 * same route. The device's group is read on each query, so answers change with the device.
 */
#include "game/desktop/DesktopInputActionBindingInfo.h"

#include <nlohmann/json.hpp>

#include "engine/input/InputAction.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "packages/input-monitor/IVanticInputAction.h"
#include "packages/input/actions/IInputAction.h"

namespace Verrin::WildWeave {

DesktopInputActionBindingInfo::DesktopInputActionBindingInfo(const InputActionBindingInfos& infos,
                                                             std::shared_ptr<DesktopLastUsedInputDevice> lastUsedInputDevice)
    : _lastUsedInputDevice(std::move(lastUsedInputDevice)) {
    // The strings are copied, so the list passed in need not outlive this object.
    for (const InputActionSprite& entry : infos.InputBindingSprites) _sprites[entry.BindingPath] = entry.Sprite;
}

// Paths must match exactly, and on a miss the output string stays as the caller left it.
bool DesktopInputActionBindingInfo::TryGetSprite(const std::string& path, std::string& sprite) const {
    const auto it = _sprites.find(path);
    if (it == _sprites.end()) return false;
    sprite = it->second;
    return true;
}

bool DesktopInputActionBindingInfo::TryGetInputActionSprite(const Input::IInputAction& action, std::string& sprite) const {
    std::string path;
    // The lookup runs only once a path was found; an action with a path but no listed glyph still
    // answers false.
    return TryGetBindingPath(action, path) && TryGetSprite(path, sprite);
}

bool DesktopInputActionBindingInfo::TryGetInputActionSpriteVanticInput(const Engine::InputAction& action, std::string& sprite) const {
    std::string path;
    return TryGetBindingPathVanticInput(action, path) && TryGetSprite(path, sprite);
}

bool DesktopInputActionBindingInfo::TryGetBindingPath(const Input::IInputAction& action, std::string& path) const {
    // Only the flat screen's boolean action shows the engine action behind it.
    const auto* vantic = dynamic_cast<const Input::IVanticInputAction*>(&action);
    // Null in two cases, another kind of action or a wrapper with no engine action behind it; both
    // answer false below.
    const Engine::InputAction* inputAction = vantic != nullptr ? vantic->InputAction() : nullptr;
    return inputAction != nullptr && TryGetBindingPathVanticInput(*inputAction, path);
}

bool DesktopInputActionBindingInfo::TryGetBindingPathVanticInput(const Engine::InputAction& action, std::string& path) const {
    // The group is optional and must be tested before it is dereferenced on the next line.
    if (_lastUsedInputDevice == nullptr || !_lastUsedInputDevice->BindingGroup()) return false;
    const int index = action.GetBindingIndex(*_lastUsedInputDevice->BindingGroup());
    // A negative index means no binding in this group; it must be caught before the cast, which
    // would make it a huge position.
    if (index < 0) return false;
    path = action.bindings()[static_cast<std::size_t>(index)].path;
    return true;
}

// Reads into a local first: a missing key or a value that is not a string throws, and the asset
// then keeps its former list.
void from_json(const nlohmann::json& json, DesktopInputActionBindingInfosAsset& asset) {
    DesktopInputActionBindingInfo::InputActionBindingInfos read;
    for (const nlohmann::json& entry : json.at("InputBindingSprites"))
        read.InputBindingSprites.push_back({entry.at("BindingPath").get<std::string>(), entry.at("Sprite").get<std::string>()});
    asset.infos = std::move(read);
}

} // namespace Verrin::WildWeave
