#pragma once
// The user's body and head colliders: collision ignoring against other colliders (mirrored by other
// user colliders through the event), and switching them on and off together.
#include "engine/base/Delegate.h"

namespace Engine {
class Collider;
}

namespace Verrin::Scene::User {

class IUserColliders;

using SetIgnoreCollisionWithHandler =
    Engine::Delegate<void(IUserColliders& sender, Engine::Collider* collider, bool shouldIgnore)>;

class IUserColliders {
public:
    virtual ~IUserColliders() = default;
    virtual void SubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler& handler) = 0;
    virtual void UnsubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler& handler) = 0;
    virtual void SetIgnoreCollisionWith(Engine::Collider* collider, bool shouldIgnore) = 0;
    virtual void SetActive(bool setActive) = 0;
};

} // namespace Verrin::Scene::User
