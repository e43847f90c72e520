#pragma once
// The flag of a hole: its bones' x drives get target velocities that follow a sine, each bone a fixed
// phase (AnimationDelay) behind the one before, between -_maxForceOnFlag and +_maxForceOnFlag, so the
// cloth ripples. The speed (radians per second, from _animationSpeed) is drawn again after a random
// time from _randomChangeInterval. Only the target velocity of a drive changes. Each frame.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"

namespace WildWeave {

class GolfHoleAnimation final : public Engine::SceneComponent {
public:
    static constexpr float AnimationDelay = 1.57079f;

    GolfHoleAnimation();
    static void CopyFields(const GolfHoleAnimation& from, GolfHoleAnimation& to);

    // The target velocity of bone `index` at phase `radians`.
    static float BoneTargetVelocity(int index, float radians, float maxForce);
    float Radians() const noexcept { return _radians; }
    float AnimationSpeed() const noexcept { return _randomAnimationSpeed; }

    Verrin::Common::Range _randomChangeInterval{2.0f, 5.0f};
    Verrin::Common::Range _animationSpeed{1.0f, 3.0f};
    float _maxForceOnFlag = 30.0f;
    std::vector<Engine::Handle<Engine::ArticulationBody>> _articulationBone;
    Engine::Handle<Engine::RigidBody> _rigidbody;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _radians = 0.0f;
    float _randomAnimationSpeed = 0.0f;
    float _randomTimerLimit = 0.0f;
    float _randomTimer = 0.0f;
};

} // namespace WildWeave
