#pragma once
// Picks a part of the player rig by input source.
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Scene {

struct Extensions {
    // Null while the rig is not loaded and for None; the rig's own transform for Any.
    static Common::ITransform* GetTransform(const User::IUserInfo& userInfo, Input::InputSource inputSource);
};

} // namespace Verrin::Scene
