#pragma once
// The user's head: its camera and the world-space gaze ray.
#include "packages/common/transforms/RayData.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/scene/user/IUserPart.h"

namespace Engine {
class Camera;
}

namespace Verrin::Scene::User {

class IUserHead : public virtual IUserPart {
public:
    virtual Engine::Camera* Camera() const = 0;
    virtual bool TryGetGazeRay(Common::RayData& gazeRay, Input::GazeRayTrackingLevel& gazeRayTrackingLevel) const = 0;
};

} // namespace Verrin::Scene::User
