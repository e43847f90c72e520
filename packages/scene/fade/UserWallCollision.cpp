/*
 * Resolves overlaps between head and walls in a single pass: it places this object at the tracked
 * head, queries the sphere around it, and shifts the user's root once per penetrated collider. The
 * penetration test reads the head collider's own transform, so that collider has to sit on this
 * object or below it to follow the move. Without a loaded user or a head collider, nothing
 * happens.
 */
#include "packages/scene/fade/UserWallCollision.h"

#include <span>

#include "engine/core/MainThread.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void UserWallCollision::InjectMembers(Engine::DI::Injector& injector) {
    WW_ASSERT_MAIN_THREAD("UserWallCollision::InjectMembers");
    injector(_userInfo);
}

void UserWallCollision::PushOutOfWalls() {
    WW_ASSERT_MAIN_THREAD("UserWallCollision::PushOutOfWalls");
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    Engine::SphereCollider* head = _headCollider.Get();
    if (head == nullptr) return;
    Engine::Transform& self = transform();
    self.SetPosition(_userInfo->Head()->Transform().position());

    // The radius as set: the sphere is the head's size whatever the object's scale.
    const int32_t count = Engine::Physics::OverlapSphereNonAlloc(self.position(), head->radius(),
                                                                 std::span<Engine::Collider*>(_colliders), ~_ignoreLayers,
                                                                 Engine::QueryTriggerInteraction::Ignore);
    const Engine::Transform& headTransform = head->transform();
    const int32_t headLayer = head->sceneObject().layer();
    Verrin::Common::ITransform& root = _userInfo->Transform();
    for (int32_t i = 0; i < count; ++i) {
        Engine::Collider* other = _colliders[static_cast<std::size_t>(i)];
        // The sphere query can return the head collider itself.
        if (other == nullptr || other == head) continue;
        // The query mask knows only _ignoreLayers; layer pairs switched off in the physics
        // settings are filtered here.
        if (Engine::Physics::GetIgnoreLayerCollision(other->sceneObject().layer(), headLayer)) continue;
        const Engine::Transform& otherTransform = other->transform();
        Engine::Vector3 direction;
        float distance = 0.0f;
        if (!Engine::Physics::ComputePenetration(head, headTransform.position(), headTransform.rotation(), other,
                                                 otherTransform.position(), otherTransform.rotation(), direction,
                                                 distance))
            continue;
        // Only the horizontal part: a slope pushes less than its full penetration.
        direction.y = 0.0f;
        // Shifts from several walls add up. A direction of (0.6, 0.8, 0) with distance 0.1 moves
        // the root 0.06 along x.
        root.SetPosition(root.position() + direction * distance);
    }
    // Leaves no pointers behind to colliders that may be destroyed before the next call.
    _colliders.fill(nullptr);
}
