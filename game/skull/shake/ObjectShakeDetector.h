#pragma once
// Whether a held body is being shaken, from the reversals of its swing. A scene component beside the
// body and its entity proxy (both wired at creation); the rig is injected.
//
// Sampled at most SampleRate times a second of fixed-step time, in the physics step. Not held (no
// enabled IsGrabbedComponent on the entity): the samples and reversals are dropped and the shake ends.
// Held: the body's velocity joins a moving average of the last AverageSamples; a velocity whose
// direction turns away from the average's (dot product below _dotThreshold) is a reversal, kept with
// the speed of the swing that ended (the fastest sample in the average, which then starts over) for
// _sampleDuration seconds. Shaking is the mean of those speeds above _minimumAverageVelocity in
// virtual reality, _minimumAverageVelocityDesktop on a flat screen; no reversals, no shake. A change
// raises ShakeStarted or ShakeStopped. Main thread only.
#include <deque>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/collections/MovingAverageVector3.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class ObjectShakeDetector final : public Verrin::Common::WiredComponent<ObjectShakeDetector>,
                                  public Engine::IInjectableComponent {
public:
    static constexpr float SampleRate = 30.0f;
    static constexpr float SampleDelta = 1.0f / SampleRate;
    static constexpr int AverageSamples = 10;

    using ShakeHandler = Engine::Delegate<void(ObjectShakeDetector& detector)>;

    struct Shake {
        float Timestamp = 0.0f;
        float Magnitude = 0.0f;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ObjectShakeDetector::_entity),
                                          Verrin::Common::GetComponentAttribute(&ObjectShakeDetector::_rigidbody));
    }

    ObjectShakeDetector();
    static void CopyFields(const ObjectShakeDetector& from, ObjectShakeDetector& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    float _sampleDuration = 0.75f;
    float _minimumAverageVelocity = 1.75f;
    float _minimumAverageVelocityDesktop = 1.0f;
    float _dotThreshold = 0.0f;

    bool IsShaking() const noexcept { return _isShaking; }
    const std::deque<Shake>& shakes() const noexcept { return _shakeTimestamps; }

    void SubscribeShakeStartedEvent(const ShakeHandler& handler) { _shakeStarted.Add(handler); }
    void UnsubscribeShakeStartedEvent(const ShakeHandler& handler) { _shakeStarted.Remove(handler); }
    void SubscribeShakeStoppedEvent(const ShakeHandler& handler) { _shakeStopped.Add(handler); }
    void UnsubscribeShakeStoppedEvent(const ShakeHandler& handler) { _shakeStopped.Remove(handler); }

protected:
    void FixedUpdate() override;

private:
    void SetShaking(bool shaking);

    std::deque<Shake> _shakeTimestamps;
    Verrin::Common::MovingAverageVector3 _averageVelocity{AverageSamples};
    bool _isShaking = false;
    float _lastSampleTime = 0.0f;
    bool _sampled = false;
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::CallbackList<void(ObjectShakeDetector&)> _shakeStarted;
    Engine::CallbackList<void(ObjectShakeDetector&)> _shakeStopped;
};

} // namespace WildWeave
