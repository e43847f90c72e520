#pragma once
// The Larvops's gaze: each physics step a damped-spring torque yaws the rigid body to face the gaze
// target (plus _rotationOffset, Euler degrees); pitch and roll are left to the hover. The eyes follow a
// transform target and fall back to _defaultEyeTarget on reset; a point target turns the body only. The
// Larvops does not glance. No target, or one straight above or below: no torque.
// Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include <optional>

#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/interfaces/IGaze.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsGaze : public Engine::SceneComponent, public AI::Interfaces::IGaze {
public:
    LarvopsGaze();
    LarvopsGaze(const LarvopsGaze& other);
    static void CopyFields(const LarvopsGaze& from, LarvopsGaze& to);

    void SetGazeTarget(Engine::Transform* gazeTarget) override;
    void SetGazeTarget(Engine::Vector3 position) override;
    void ResetGazeTarget() override;
    void SetGlanceTarget(Engine::Transform*, float) override {}
    void SetGlanceTarget(Engine::Vector3, float) override {}
    bool IsEnabled() const override { return enabled(); }

    std::optional<Engine::Vector3> TargetPoint() const;

    // Editor data.
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Vector3 _rotationOffset = Engine::Vector3::zero();
    float _frequency = 1.0f;
    float _damping = 1.0f;
    Engine::Handle<Engine::LookAtAnimator> _eyes;
    Engine::Handle<Engine::Transform> _defaultEyeTarget;

protected:
    void FixedUpdate() override;

private:
    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
};

} // namespace Verrin::WildWeave::Agents::Larvops
