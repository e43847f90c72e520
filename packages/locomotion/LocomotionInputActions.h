#pragma once
// Binds each value of the locomotion package's InputActions as an alias of its string id, resolved from
// whatever the platform bound under that id.
namespace Engine::DI {
class DiContainer;
}

namespace Verrin::Locomotion {

void BindLocomotionInputActions(Engine::DI::DiContainer& container);

} // namespace Verrin::Locomotion
