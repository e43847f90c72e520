#include "game/dungeon/hazards/GargoyleTrap.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace TESSERA::Code::Snippets {

void GargoyleTrap::OnTriggerCasterEnter(Engine::Collider& other) {
    if (_hasFired || !_layerMask.Contains(other.sceneObject().layer())) return;
    _currentTarget = &other.sceneObject().transform();
    FireProjectile();
    _hasFired = true;
}

Engine::SceneObject* GargoyleTrap::FireProjectile() {
    Engine::Transform* target = _currentTarget.Get();
    Engine::SceneObject* original = _Projectile.GameObject();
    if (target == nullptr || original == nullptr) return nullptr;
    const Engine::Vector3 origin = transform().position();
    const Engine::Vector3 towards = target->position() - origin;
    const float distance = towards.magnitude();
    const Engine::Vector3 direction = distance < MinTargetDistance ? Engine::Vector3::zero() : towards / distance;
    Engine::SceneObject* projectile = Engine::Instantiate(*original, origin + direction, transform().rotation());
    if (projectile == nullptr) return nullptr;
    projectile->transform().LookAt(target->position());
    // Along the forward it was just turned to: the body takes the new rotation only at the next step, so
    // a relative force would still push along the gargoyle's forward.
    if (auto* body = projectile->GetComponent<Engine::RigidBody>())
        body->AddForce(projectile->transform().forward() * _ProjectileForce, Engine::ForceMode::Force);
    return projectile;
}

} // namespace TESSERA::Code::Snippets
