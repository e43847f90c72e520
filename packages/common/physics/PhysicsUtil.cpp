/*
 * Answers a point-against-collider query by giving the engine a tiny sphere as the first shape.
 * The sphere is kept in engine-owned state instead of a plain static, so each call looks it up
 * afresh and builds a new one when the lookup yields null.
 */
#include "packages/common/physics/PhysicsUtil.h"

#include "engine/core/EngineState.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Common {

namespace {
struct PhysicsUtilStaticState {
    Engine::Handle<Engine::SphereCollider> pointCollider;
};

PhysicsUtilStaticState& PhysicsUtilStatics() {
    return Engine::EngineState::Get<PhysicsUtilStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool PhysicsUtil::ComputePenetration(Engine::Vector3 point, const Engine::Collider& collider,
                                     Engine::Vector3& direction, float& distance) {
    Engine::SphereCollider* probe = PhysicsUtilStatics().pointCollider.Get();
    if (probe == nullptr) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("Temp Sphere Collider");
        probe = holder->AddComponent<Engine::SphereCollider>();
        // A trigger pushes nothing, so the sphere can stay in the scene between queries without
        // disturbing other bodies.
        probe->SetIsTrigger(true);
        probe->SetRadius(0.0001f);
        holder->SurviveSceneLoads();
        PhysicsUtilStatics().pointCollider = probe;
    }
    const Engine::Transform& target = collider.transform();
    // The sphere looks the same however it is turned, so the identity rotation does.
    return Engine::Physics::ComputePenetration(probe, point, Engine::Quaternion::identity(), &collider,
                                               target.position(), target.rotation(), direction, distance);
}

} // namespace Verrin::Common
