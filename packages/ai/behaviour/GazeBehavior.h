#pragma once
// The framework's gaze: the look-at animator turns head and eyes, and each frame the body (_root)
// turns about the vertical axis toward the gaze target, by the fraction frame time × the turn rate
// factor, which then grows by _lookAtIncreaseSpeed per second up to _maxLookAtDamping. Only
// ResetGazeTarget sets the factor back to 0, so a new gaze starts gently and a replaced target is
// tracked at the rate already reached. A target straight above or below does not turn the body; a
// target transform that is destroyed counts as none. Glances move only the head. Main thread only.
#include <optional>

#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/ai/interfaces/IGaze.h"

namespace Verrin::AI::Behavior {

class GazeBehavior : public Engine::SceneComponent, public Interfaces::IGaze {
public:
    GazeBehavior() = default;
    // A copy keeps the settings and references, not the targets.
    GazeBehavior(const GazeBehavior& other);
    GazeBehavior& operator=(const GazeBehavior&) = delete;

    void SetGazeTarget(Engine::Transform* gazeTarget) override;
    void SetGazeTarget(Engine::Vector3 position) override;
    void ResetGazeTarget() override;
    void SetGlanceTarget(Engine::Transform* target, float glanceDuration) override;
    void SetGlanceTarget(Engine::Vector3 target, float glanceDuration) override;
    bool IsEnabled() const override { return enabled(); }

    // Faces the point horizontally at once (after a teleport); nothing for a point (almost) straight
    // above or below.
    void ForceSetRotationTowards(Engine::Vector3 point);

    float CurrentLookAtSpeed() const noexcept { return _currentLookAtSpeed; }

    // Editor data.
    Engine::Handle<Engine::LookAtAnimator> _fLook;
    Engine::Handle<Engine::Transform> _root;
    float _maxLookAtDamping = 3.5f;
    float _lookAtIncreaseSpeed = 5.0f;

protected:
    void Update() override;

private:
    std::optional<Engine::Vector3> _positionTarget;
    Engine::Handle<Engine::Transform> _transformTarget;
    bool _shouldRotateTowards = false;
    float _currentLookAtSpeed = 0.0f;
};

} // namespace Verrin::AI::Behavior
