#pragma once
// The glyph and binding path of an input action for the binding group the player uses now. Sprites
// are named (the engine keeps no sprite objects). Every lookup answers false, leaving `sprite` or
// `path` as it was, when the action has no binding in that group or no glyph is known for it. Main
// thread only.
#include <string>

namespace Engine {
class InputAction;
}

namespace Verrin::Input {
class IInputAction;
}

namespace Verrin::WildWeave {

class IInputActionBindingInfo {
public:
    virtual ~IInputActionBindingInfo() = default;

    // A game action: only a flat-screen boolean action exposes the engine action behind it.
    virtual bool TryGetInputActionSprite(const Input::IInputAction& action, std::string& sprite) const = 0;
    virtual bool TryGetInputActionSpriteVanticInput(const Engine::InputAction& action, std::string& sprite) const = 0;
    virtual bool TryGetBindingPath(const Input::IInputAction& action, std::string& path) const = 0;
    virtual bool TryGetBindingPathVanticInput(const Engine::InputAction& action, std::string& path) const = 0;

protected:
    IInputActionBindingInfo() = default;
};

} // namespace Verrin::WildWeave
