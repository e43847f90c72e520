#pragma once
// Something in the world that acts (the player, a creature), with a name.
#include <string>

#include "packages/common/transforms/IHasTransform.h"

namespace Verrin::Scene::Actor {

class IActor : public virtual Common::IHasTransform {
public:
    virtual std::string Name() const = 0;
    virtual void SetName(std::string name) = 0;
};

// An actor with a head and two hands; each is null while the actor has none.
class IHumanoidActor : public virtual IActor, public virtual Common::IHasTransform {
public:
    virtual Common::IHasTransform* Head() const = 0;
    virtual Common::IHasTransform* LeftHand() const = 0;
    virtual Common::IHasTransform* RightHand() const = 0;
};

} // namespace Verrin::Scene::Actor
