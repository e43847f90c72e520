#include "packages/ai/RotateTowardsTarget.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI {

// Instantiated copies keep their speed.
RotateTowardsTarget::RotateTowardsTarget() {
    static const bool registered = (Engine::ComponentTypes::Register<RotateTowardsTarget>(), true);
    (void)registered;
}

void RotateTowardsTarget::Update() {
    if (!_targetPosition) return;
    Engine::Transform& t = transform();
    const Engine::Vector3 toTarget = *_targetPosition - t.position();
    if (toTarget.sqrMagnitude() < 1e-10f) return;
    t.SetRotation(Engine::Quaternion::RotateTowards(t.rotation(), Engine::Quaternion::LookRotation(toTarget),
                                                    _rotationSpeed * Engine::Time::deltaTime()));
}

} // namespace Verrin::AI
