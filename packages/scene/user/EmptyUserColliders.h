#pragma once
// No user colliders: nothing to ignore or switch, no events.
#include "packages/scene/user/IUserColliders.h"

namespace Verrin::Scene::User {

class EmptyUserColliders final : public IUserColliders {
public:
    void SubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler&) override {}
    void UnsubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler&) override {}
    void SetIgnoreCollisionWith(Engine::Collider*, bool) override {}
    void SetActive(bool) override {}
};

} // namespace Verrin::Scene::User
