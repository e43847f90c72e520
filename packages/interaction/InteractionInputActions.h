#pragma once
// Binds each value of the interaction package's InputActions as an alias of its string id, resolved
// from whatever the platform bound under that id.
#include "engine/di/DiContainer.h"

namespace Verrin::Interaction {

void BindInteractionInputActions(Engine::DI::DiContainer& container);

} // namespace Verrin::Interaction
