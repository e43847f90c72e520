/*
 * Maps an input source to the transform of the matching rig part, or to null.
 */
#include "packages/scene/spawning/Extensions.h"

namespace Verrin::Scene {

Common::ITransform* Extensions::GetTransform(const User::IUserInfo& userInfo, Input::InputSource inputSource) {
    if (!userInfo.IsLoaded()) return nullptr;
    // The parts and the whole rig share this base, so the one null check at the end covers a
    // missing part as well as None.
    const Common::IHasTransform* part = nullptr;
    switch (inputSource) {
        case Input::InputSource::LeftHand: part = userInfo.LeftHand(); break;
        case Input::InputSource::RightHand: part = userInfo.RightHand(); break;
        case Input::InputSource::Head: part = userInfo.Head(); break;
        case Input::InputSource::Any: part = &userInfo; break;
        case Input::InputSource::None: break;
    }
    return part == nullptr ? nullptr : &part->Transform();
}

} // namespace Verrin::Scene
