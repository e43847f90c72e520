#pragma once
// The user's head or one hand.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/IHasTransform.h"

namespace Verrin::Scene::User {

class IUserInfo;

class IUserPart : public virtual Common::IHasTransform {
public:
    virtual IUserInfo& UserInfo() const = 0;
    virtual bool IsTracked() const = 0;
    // World space.
    virtual Engine::Vector3 Velocity() const = 0;
    virtual Engine::Vector3 AngularVelocity() const = 0;
};

} // namespace Verrin::Scene::User
