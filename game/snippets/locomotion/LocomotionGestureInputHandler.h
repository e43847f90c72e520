#pragma once
// Marks the object whose tracked-hand gestures start locomotion; the gesture components beside it do
// the work, so it has no fields or behaviour of its own.
#include "engine/scene/SceneComponent.h"

namespace Snippets {

class LocomotionGestureInputHandler final : public Engine::SceneComponent {};

} // namespace Snippets
