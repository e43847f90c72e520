#pragma once
// Turns its transform toward a world position each frame, at most _rotationSpeed degrees per second of
// game time; until a target is set, and while the target is where the transform stands, it stays as it
// is. So far only the fixed-position target the game's props use. Main thread only.
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::AI {

class RotateTowardsTarget : public Engine::SceneComponent {
public:
    RotateTowardsTarget();

    // Editor data: degrees per second.
    float _rotationSpeed = 360.0f;

    // Turn toward this world position from now on.
    void SetTarget(Engine::Vector3 worldPosition) noexcept { _targetPosition = worldPosition; }
    const std::optional<Engine::Vector3>& TargetPosition() const noexcept { return _targetPosition; }

protected:
    void Update() override;

private:
    std::optional<Engine::Vector3> _targetPosition;
};

} // namespace Verrin::AI
