#pragma once
// The user's body box, head collider and physical head collider. After every per-frame update, while
// the user is loaded, the body box stands from this component's level up to HEAD_SIZE below the head's
// centre, turned with the head's yaw, and the head collider takes the head's pose (the physical head
// collider is not moved here).
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/user/IUserColliders.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Scene::User {

class UserColliders : public Engine::SceneComponent, public IUserColliders, public Engine::IInjectableComponent {
    friend void RegisterSceneUserFieldTables();
public:
    static constexpr float HEAD_SIZE = 0.23f;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }

    void SubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler& handler) override {
        SetIgnoreCollisionWithEvent.Add(handler);
    }
    void UnsubscribeSetIgnoreCollisionWithEvent(const SetIgnoreCollisionWithHandler& handler) override {
        SetIgnoreCollisionWithEvent.Remove(handler);
    }
    // Against the head, body and physical head colliders in that order, then the event.
    void SetIgnoreCollisionWith(Engine::Collider* collider, bool shouldIgnore) override;
    void SetActive(bool setActive) override;

    // Editor data.
    void SetColliders(Engine::BoxCollider* bodyCollider, Engine::Collider* headCollider,
                      Engine::Collider* physicalHeadCollider) {
        _bodyCollider = bodyCollider;
        _headCollider = headCollider;
        _physicalHeadCollider = physicalHeadCollider;
    }
    void SetUserInfo(std::shared_ptr<IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

protected:
    void LateUpdate() override;

private:
    Engine::Handle<Engine::BoxCollider> _bodyCollider;
    Engine::Handle<Engine::Collider> _headCollider;
    Engine::Handle<Engine::Collider> _physicalHeadCollider;
    std::shared_ptr<IUserInfo> _userInfo;
    Engine::CallbackList<void(IUserColliders&, Engine::Collider*, bool)> SetIgnoreCollisionWithEvent;
};

} // namespace Verrin::Scene::User
