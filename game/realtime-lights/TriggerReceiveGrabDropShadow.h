#pragma once
// Marks a trigger collider on which the drop shadow of an object held on the flat screen may fall;
// every other trigger is passed through by the shadow's ray.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Rendering {

class TriggerReceiveGrabDropShadow : public Engine::SceneComponent {};

} // namespace Verrin::Rendering
