/*
 * Turns off a camera's pointer events at Awake; a camera added later keeps its mask.
 */
#include "packages/scene/spawning/DisableMouseEvents.h"

#include "engine/camera/Camera.h"

namespace Verrin::Scene {

void DisableMouseEvents::Awake() {
    if (Engine::Camera* camera = sceneObject().GetComponent<Engine::Camera>()) camera->SetEventMask(0);
}

} // namespace Verrin::Scene
