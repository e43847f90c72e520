#pragma once
// Turns its transform toward a goal every physics step, at most _maxDelta degrees per second of the
// step: the point target when set, else the transform target's position (setting one clears the other).
// With _ignoreYAxis the goal's height does not count. Without a goal, or with the goal where the
// transform stands (or straight above or below it when ignoring height), it stays as it is.
// DefaultDelta keeps the configured rate so callers can restore it. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI {

class RotateTowardsTarget : public Engine::SceneComponent {
public:
    RotateTowardsTarget();
    static void CopyFields(const RotateTowardsTarget& from, RotateTowardsTarget& to);

    // Degrees per second.
    float MaxDelta() const noexcept { return _maxDelta; }
    void SetMaxDelta(float degreesPerSecond) noexcept { _maxDelta = degreesPerSecond; }
    float DefaultDelta = 10.0f;

    bool SetTarget(Engine::Transform* target) noexcept;
    bool SetTarget(Engine::Vector3 worldPosition) noexcept;
    void Reset() noexcept;
    const std::optional<Engine::Vector3>& TargetPosition() const noexcept { return _targetPos; }
    Engine::Transform* Target() const noexcept { return _target.Get(); }

    // Editor data.
    float _maxDelta = 10.0f;
    bool _ignoreYAxis = false;

protected:
    void OnComponentCreated() override;
    void FixedUpdate() override;

private:
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
};

} // namespace Verrin::AI
