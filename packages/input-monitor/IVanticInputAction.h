#pragma once
// A flat-screen action backed by one input-system action, so that its bound controls can be found.
namespace Engine {
class InputAction;
}

namespace Verrin::Input {

class IVanticInputAction {
public:
    virtual ~IVanticInputAction() = default;
    // The wrapped action, or null for an empty one.
    virtual Engine::InputAction* InputAction() const = 0;
};

} // namespace Verrin::Input
