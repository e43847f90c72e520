#pragma once
// The magic's effect object on one hand. The held magic makes a gathering hand's new particles at this
// object's position. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class HandEnergyCastingEffect : public Engine::SceneComponent {};

} // namespace WildWeave
