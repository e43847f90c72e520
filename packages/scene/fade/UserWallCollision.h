#pragma once
// Keeps the tracked head out of walls: each frame while the user is loaded it moves to the head,
// finds what the head sphere overlaps and pushes the whole rig out horizontally, never up or down.
// The query fills a buffer of 32 made once, so a frame allocates nothing; colliders beyond 32 are
// not seen. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/user/IUserInfo.h"

class UserWallCollision : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ColliderBufferSize = 32;

    void InjectMembers(Engine::DI::Injector& injector) override;

    void SetHeadCollider(Engine::SphereCollider* headCollider) { _headCollider = headCollider; }
    void SetIgnoreLayers(int32_t ignoreLayers) noexcept { _ignoreLayers = ignoreLayers; }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // One frame's work; Update calls it.
    void PushOutOfWalls();

protected:
    void Update() override { PushOutOfWalls(); }

private:
    Engine::Handle<Engine::SphereCollider> _headCollider;
    int32_t _ignoreLayers = 0;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    // frame-local: filled by the overlap query and emptied again within PushOutOfWalls.
    std::array<Engine::Collider*, ColliderBufferSize> _colliders{};
};
