#pragma once
// The player rig and its camera, which the flat screen's pose action reads the head from.
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"

namespace Verrin::Input {

struct CameraRigReferences {
    Engine::Handle<Engine::Transform> Rig;
    Engine::Handle<Engine::Transform> Camera;

    bool IsComplete() const { return !Rig.IsNull() && !Camera.IsNull(); }
};

} // namespace Verrin::Input
