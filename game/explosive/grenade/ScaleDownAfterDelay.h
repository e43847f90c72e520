#pragma once
// Shrinks an object away once it has come to rest: DelayTime seconds of game time after its first
// frame it starts watching its physics body (an object without one counts as at rest), and once the
// body's speed is at most 0.1 it takes _scaleSpeedFactor off each axis of its local scale every frame
// (a step per frame, not per second). When the x scale reaches 0 it stops and removes itself; the
// object stays at that scale. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class ScaleDownAfterDelay : public Engine::SceneComponent {
public:
    static constexpr float RestSpeed = 0.1f;

    ScaleDownAfterDelay();
    static void CopyFields(const ScaleDownAfterDelay& from, ScaleDownAfterDelay& to) {
        to._delayTime = from._delayTime;
        to._scaleSpeedFactor = from._scaleSpeedFactor;
    }

    // Editor data.
    float _delayTime = 4.0f;
    float _scaleSpeedFactor = 0.1f;

    float DelayTime() const noexcept { return _delayTime; }
    void SetDelayTime(float seconds) noexcept { _delayTime = seconds; }
    bool IsScalingDown() const noexcept { return _startScalingDown; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _scaleVector;
    bool _startScalingDown = false;
    bool _delayStart = false;
};

} // namespace WildWeave
