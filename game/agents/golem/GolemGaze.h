#pragma once
// The golem's gaze: each physics step a damped-spring torque turns _articulationBody about the vertical
// to face the gaze target (plus _rotationOffset, Euler degrees), and turns _head, when set, toward the
// look-at animator's head, which aims at the target itself. Glances are the look-at animator's alone
// and leave the body's target as it was. No target, or one straight above or below: no torque, the
// bodies keep their motion. Namespace Verrin::WildWeave::Agents::Golem. Main thread only.
#include <optional>

#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/interfaces/IGaze.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemGaze : public Engine::SceneComponent, public AI::Interfaces::IGaze {
public:
    GolemGaze();
    // A copy keeps the settings and references, not the targets.
    GolemGaze(const GolemGaze& other);
    static void CopyFields(const GolemGaze& from, GolemGaze& to);

    void SetGazeTarget(Engine::Transform* gazeTarget) override;
    void SetGazeTarget(Engine::Vector3 position) override;
    void ResetGazeTarget() override;
    void SetGlanceTarget(Engine::Transform* target, float glanceDuration) override;
    void SetGlanceTarget(Engine::Vector3 target, float glanceDuration) override;
    bool IsEnabled() const override { return enabled(); }

    // The point looked at now: the point target, else the target transform's position.
    std::optional<Engine::Vector3> TargetPoint() const;

    // Editor data.
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    Engine::Vector3 _rotationOffset = Engine::Vector3::zero();
    float _frequency = 1.0f;
    float _damping = 1.0f;
    Engine::Handle<Engine::ArticulationBody> _head;
    float _headFrequency = 1.0f;
    float _headDamping = 1.0f;
    Engine::Handle<Engine::LookAtAnimator> _fLook;

protected:
    void FixedUpdate() override;

private:
    static void DriveTowards(Engine::ArticulationBody& body, Engine::Quaternion desired, float frequency, float damping);

    std::optional<Engine::Vector3> _targetPos;
    Engine::Handle<Engine::Transform> _target;
};

} // namespace Verrin::WildWeave::Agents::Golem
