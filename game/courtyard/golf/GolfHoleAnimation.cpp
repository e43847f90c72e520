/*
 * Makes a chain of articulation bones sway by rewriting their drive velocities each frame.
 * OnEnable draws a first speed and interval; Update advances one shared phase, redraws both values
 * when the interval has passed and gives each bone its own offset through BoneTargetVelocity.
 */
#include "game/courtyard/golf/GolfHoleAnimation.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"

namespace WildWeave {

GolfHoleAnimation::GolfHoleAnimation() {
    static const bool registered = (Engine::ComponentTypes::Register<GolfHoleAnimation>(&GolfHoleAnimation::CopyFields), true);
    (void)registered;
}

void GolfHoleAnimation::CopyFields(const GolfHoleAnimation& from, GolfHoleAnimation& to) {
    to._randomChangeInterval = from._randomChangeInterval;
    to._animationSpeed = from._animationSpeed;
    to._maxForceOnFlag = from._maxForceOnFlag;
    to._articulationBone = from._articulationBone;
    to._rigidbody = from._rigidbody;
}

float GolfHoleAnimation::BoneTargetVelocity(int index, float radians, float maxForce) {
    const float phase = std::fmod(static_cast<float>(index) * AnimationDelay + radians, 2.0f);
    const float s = std::sin(Engine::Mathf::PI * phase);
    const float t = Engine::Mathf::Clamp01((s + 1.0f) * 0.5f);
    return 2.0f * maxForce * t - maxForce;
}

// The phase and the elapsed time are not reset, so the motion resumes where it stopped.
void GolfHoleAnimation::OnEnable() {
    _randomTimerLimit = Verrin::Common::GetRandom(_randomChangeInterval);
    _randomAnimationSpeed = Verrin::Common::GetRandom(_animationSpeed);
}

void GolfHoleAnimation::Update() {
    const float deltaTime = Engine::Time::deltaTime();
    _radians = std::fmod(_radians, 2.0f * Engine::Mathf::PI);
    _randomTimer += deltaTime;
    if (_randomTimer > _randomTimerLimit) {
        // A new speed changes how fast the phase advances, not the phase itself, so the redraw
        // causes no jump.
        _randomAnimationSpeed = Verrin::Common::GetRandom(_animationSpeed);
        _randomTimerLimit = Verrin::Common::GetRandom(_randomChangeInterval);
        _randomTimer = 0.0f;
    }
    _radians += deltaTime * _randomAnimationSpeed;
    for (std::size_t i = 0; i < _articulationBone.size(); ++i) {
        Engine::ArticulationBody* bone = _articulationBone[i].Get();
        // An empty slot still uses up its index, so the other bones keep their offsets.
        if (bone == nullptr) continue;
        // The drive is a local copy: its other settings are kept, and SetXDrive is needed to apply
        // the change.
        Engine::ArticulationDrive drive = bone->xDrive();
        drive.targetVelocity = BoneTargetVelocity(static_cast<int>(i), _radians, _maxForceOnFlag);
        bone->SetXDrive(drive);
    }
}

} // namespace WildWeave
