/*
 * Turns a collision into at most one Project call on the paint layer. The tests on energy, chance
 * and cool-down come first; then a decal box is built at the contact and its inverse handed over.
 */
#include "game/lit-decals/HitDecals.h"

#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

void HitDecals::Awake() { _rigidbody = sceneObject().GetComponent<Engine::RigidBody>(); }

void HitDecals::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::RigidBody* other = collision.rigidbody();
    const float mass = other == nullptr || other->isKinematic() ? 1.0f : other->mass();
    const float energy = mass * collision.relativeVelocity().magnitude();
    // With the default limit of 5, a 2 kg body at speed 3 gives 6 and passes, while a wall at that
    // speed gives 3 and stops here. The negated test also turns away a NaN.
    if (!(energy > _minImpactEnergy)) return;
    if (Engine::Random::value() > _chanceOfDecal) return;

    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    const double previous = _timeSinceLastImpact;
    _timeSinceLastImpact = now;
    // With a cool-down of 2, impacts at 10, 11.5 and 13 paint just once: 13 is still before 11.5 +
    // 2.
    if (now < previous + static_cast<double>(_cooldownDuration)) return;

    LitDecalRenderer* layer = _litDecalRenderer.Get();
    if (layer == nullptr || collision.contactCount() == 0) return;
    const Engine::Vector3 point = collision.contacts()[0].point;
    const Engine::RigidBody* own = _rigidbody.Get();
    const Engine::Vector3 centre = own != nullptr ? own->worldCenterOfMass() : transform().position();
    Engine::Vector3 forward = centre - point;
    forward = forward.magnitude() < 0.00001f ? Engine::Vector3::zero() : forward.normalized();
    const auto roll = static_cast<float>(Engine::Random::Range(0, 360));
    const Engine::Quaternion rotation =
        Engine::Quaternion::LookRotation(forward) * Engine::Quaternion::AngleAxis(roll, Engine::Vector3::forward());
    const float size = Common::GetRandom(_decalScale);
    const Engine::Matrix4x4 box = Engine::Matrix4x4::TRS(point, rotation, {size, size, _decalDepth});

    Engine::Material* material = Common::RandomUtil::GetBetterRandom(_decalMaterials).Get();
    if (material == nullptr) return;
    // Project wants world to box, the reverse of what TRS builds.
    layer->Project(material, box.inverse());
}

} // namespace Verrin::WildWeave::Rendering::LitDecal
