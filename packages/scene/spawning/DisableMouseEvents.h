#pragma once
// Stops a camera from sending pointer events to scene objects: when created, the camera on the same
// object (if any) gets the event mask none.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Scene {

class DisableMouseEvents : public Engine::SceneComponent {
protected:
    void Awake() override;
};

} // namespace Verrin::Scene
