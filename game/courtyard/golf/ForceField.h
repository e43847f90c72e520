#pragma once
// A wide trigger around a cup that bends passing balls toward it. Balls (entities with an enabled
// GolfBallComponent) are tracked while inside. Each physics step a tracked ball moving at least
// _minVelocityTrigger and farther than _deadZoneRadius from the field's centre gets a sideways force,
// on the horizontal plane and toward the side where the centre lies, of _forceFieldStrength times:
// - how far its heading points past the centre, the angle's place in _influenceRangeDegrees (none
//   beyond the range's maximum, none for a range of equal ends), and
// - how near it is, 1 - distance / _maxDistanceFromForceField.
// Destroyed balls are dropped in the next step.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class ForceField final : public Engine::SceneComponent {
public:
    ForceField();
    static void CopyFields(const ForceField& from, ForceField& to);

    // The force on a body at `position` moving at `velocity` for a field at `centre`.
    Engine::Vector3 ForceOn(Engine::Vector3 position, Engine::Vector3 velocity, Engine::Vector3 centre) const;
    const std::vector<Verrin::Entities::Entity>& TriggerEntities() const noexcept { return _triggerEntities; }

    float _deadZoneRadius = 0.07f;
    float _forceFieldStrength = 0.2f;
    float _minVelocityTrigger = 0.2f;
    float _maxDistanceFromForceField = 1.0f;
    Verrin::Common::Range _influenceRangeDegrees{0.0f, 0.0f};

protected:
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    std::vector<Verrin::Entities::Entity> _triggerEntities;
};

} // namespace WildWeave
