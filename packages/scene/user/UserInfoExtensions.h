#pragma once
// Helpers over the user.
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Scene::User::UserInfoExtensions {

// The left hand for LeftHand, the right hand for every other source (Head, Any and None included).
inline IUserHand* GetHand(const IUserInfo& userInfo, Input::InputSource inputSource) {
    return inputSource == Input::InputSource::LeftHand ? userInfo.LeftHand() : userInfo.RightHand();
}

} // namespace Verrin::Scene::User::UserInfoExtensions
