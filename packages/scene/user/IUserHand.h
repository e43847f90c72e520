#pragma once
// One of the user's hands: its reference points (relative to the user root) and its grab handler.
#include "packages/common/transforms/ITransform.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/scene/user/IUserPart.h"

namespace Verrin::Scene::User {

class IUserHand : public virtual IUserPart {
public:
    virtual Common::ITransform& Palm() const = 0;
    virtual Common::ITransform& Forward() const = 0;
    virtual Common::ITransform& IndexFingerTip() const = 0;
    virtual Common::ITransform& Pointer() const = 0;
    // Null when the hand has none.
    virtual Interaction::Handlers::IGrabHandler* GrabHandler() const = 0;
};

} // namespace Verrin::Scene::User
