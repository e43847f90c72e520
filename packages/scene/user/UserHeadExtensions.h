#pragma once
// Helpers over the user's head.
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Scene::User {

namespace UserHeadExtensions {
// The head's gaze ray without its tracking level.
inline bool TryGetGazeRay(const IUserHead& userHead, Common::RayData& gazeRay) {
    Input::GazeRayTrackingLevel level = Input::GazeRayTrackingLevel::None;
    return userHead.TryGetGazeRay(gazeRay, level);
}
} // namespace UserHeadExtensions

} // namespace Verrin::Scene::User
