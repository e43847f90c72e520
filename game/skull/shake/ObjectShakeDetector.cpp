/*
 * Turns a held body's velocity into a yes or no by finding where its swing reverses and how fast
 * it was moving. FixedUpdate works in a fixed order: take a sample, forget everything if the body
 * is not held, record a reversal, expire old ones, then compare the mean speed with the limit for
 * the screen in use. Its verdicts all leave through SetShaking.
 */
#include "game/skull/shake/ObjectShakeDetector.h"

#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

ObjectShakeDetector::ObjectShakeDetector() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ObjectShakeDetector>(&ObjectShakeDetector::CopyFields), true);
    (void)registered;
}

void ObjectShakeDetector::CopyFields(const ObjectShakeDetector& from, ObjectShakeDetector& to) {
    to._sampleDuration = from._sampleDuration;
    to._minimumAverageVelocity = from._minimumAverageVelocity;
    to._minimumAverageVelocityDesktop = from._minimumAverageVelocityDesktop;
    to._dotThreshold = from._dotThreshold;
}

// Optional: with no rig bound, the flat screen's threshold applies.
void ObjectShakeDetector::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void ObjectShakeDetector::FixedUpdate() {
    const float now = Engine::Time::fixedTime();
    // The first call always samples. With a 0.02 s step, later samples fall at 0.04 and 0.08 s,
    // since 0.02 is under SampleDelta.
    if (_sampled && now < _lastSampleTime + SampleDelta) return;
    _sampled = true;
    _lastSampleTime = now;

    using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr || _entity.IsNull() || !_entity.Has<IsGrabbedComponent>()) {
        _averageVelocity.ClearValues();
        _shakeTimestamps.clear();
        SetShaking(false);
        return;
    }

    const Engine::Vector3 velocity = body->GetPointVelocity(body->worldCenterOfMass());
    const Engine::Vector3 average = _averageVelocity.GetAverage(velocity);
    // The new sample is already in the average: three at +3 m/s and one at -3 average +1.5, whose
    // direction against the new one gives -1, a reversal. The maximum must be read before the
    // clear.
    if (Engine::Vector3::Dot(average.normalized(), velocity.normalized()) < _dotThreshold) {
        _shakeTimestamps.push_back({Engine::Time::time(), _averageVelocity.MaxValue().magnitude()});
        _averageVelocity.ClearValues();
    }
    while (!_shakeTimestamps.empty() && now > _shakeTimestamps.front().Timestamp + _sampleDuration)
        _shakeTimestamps.pop_front();

    // Returning here also keeps the mean below from dividing by zero.
    if (_shakeTimestamps.empty()) {
        SetShaking(false);
        return;
    }
    float sum = 0.0f;
    for (const Shake& shake : _shakeTimestamps) sum += shake.Magnitude;
    const bool vr = _userInfo != nullptr && _userInfo->IsVR();
    const float threshold = vr ? _minimumAverageVelocity : _minimumAverageVelocityDesktop;
    SetShaking(sum / static_cast<float>(_shakeTimestamps.size()) > threshold);
}

void ObjectShakeDetector::SetShaking(bool shaking) {
    if (shaking == _isShaking) return;
    // Set before the callbacks, so a handler that reads IsShaking sees the new value.
    _isShaking = shaking;
    (shaking ? _shakeStarted : _shakeStopped).Invoke(*this);
}

} // namespace WildWeave
