#pragma once
// The phone's augmented-reality hand tracking on the reality-mode rig. It has no behaviour in this
// build; the hand-tracking spell settings find it on their object.
#include "engine/scene/SceneComponent.h"

namespace Snippets {

class ARHandTracking : public Engine::SceneComponent {};

} // namespace Snippets
