/*
 * Opens the base class's protected SetEnabledFlag to callers of a Behaviour.
 */
#include "engine/scene/Behaviour.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) { SetEnabledFlag(enabled); }

} // namespace Engine
