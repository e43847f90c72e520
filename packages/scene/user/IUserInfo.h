#pragma once
// The player as the rest of the game sees it: the rig root, head and hands (null until the rig is
// loaded; a hand also once its transforms are destroyed), the user's scale and height, and whether
// play is in virtual reality. LoadedEvent is raised once, when the rig loads, and then cleared: check
// IsLoaded first and subscribe only when false.
#include "engine/base/Delegate.h"
#include "packages/common/scene-objects/IHasGameObject.h"
#include "packages/scene/actor/IActor.h"
#include "packages/scene/user/IUserDescriptor.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserHead.h"

namespace Verrin::Scene::User {

using ScaleChangedHandler = Engine::Delegate<void(float scale)>;

class IUserInfo : public virtual Actor::IHumanoidActor,
                  public virtual Actor::IActor,
                  public virtual Common::IHasTransform,
                  public virtual Common::IHasGameObject,
                  public virtual IUserDescriptor {
public:
    IUserHead* Head() const override = 0;
    IUserHand* LeftHand() const override = 0;
    IUserHand* RightHand() const override = 0;
    virtual bool IsLoaded() const = 0;
    virtual float Scale() const = 0;
    virtual void SetScale(float scale) = 0;
    float Height() const override = 0;
    virtual bool IsVR() const = 0;
    virtual void SubscribeLoadedEvent(const Engine::Action& handler) = 0;
    virtual void UnsubscribeLoadedEvent(const Engine::Action& handler) = 0;
    virtual void SubscribeScaleChangedEvent(const ScaleChangedHandler& handler) = 0;
    virtual void UnsubscribeScaleChangedEvent(const ScaleChangedHandler& handler) = 0;
};

} // namespace Verrin::Scene::User
