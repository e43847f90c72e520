/*
 * Runs through three stages held in two flags: waiting for the delay, waiting for rest, then
 * shrinking by a fixed step in each Update. The stages only move forward, so a body that moves
 * again keeps shrinking.
 */
#include "game/explosive/grenade/ScaleDownAfterDelay.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"

namespace WildWeave {

namespace {
void RegisterScaleDownAfterDelayCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ScaleDownAfterDelay>(&ScaleDownAfterDelay::CopyFields), true);
    (void)registered;
}

// The routine keeps a handle, not a pointer, because the component may be destroyed during the
// wait.
Engine::Routine After(float seconds, Engine::Handle<ScaleDownAfterDelay> self, void (*then)(ScaleDownAfterDelay&)) {
    co_yield Engine::WaitForSeconds{seconds};
    if (ScaleDownAfterDelay* component = self.Get()) then(*component);
}
} // namespace

ScaleDownAfterDelay::ScaleDownAfterDelay() { RegisterScaleDownAfterDelayCopy(); }

void ScaleDownAfterDelay::Start() {
    // The delay is read here once; a SetDelayTime after Start changes nothing.
    StartRoutine(After(_delayTime, Engine::Handle<ScaleDownAfterDelay>(this),
                       [](ScaleDownAfterDelay& component) { component._delayStart = true; }));
}

void ScaleDownAfterDelay::Update() {
    if (!_delayStart) return;
    if (!_startScalingDown) {
        Verrin::Common::PhysicsBody body;
        if (Verrin::Common::TryGetPhysicsBody(static_cast<const Engine::Component&>(*this), body) &&
            body.velocity().magnitude() > RestSpeed)
            return;
        _startScalingDown = true;
        _scaleVector = Engine::Vector3(_scaleSpeedFactor, _scaleSpeedFactor, _scaleSpeedFactor);
    }
    Engine::Transform& scaled = transform();
    scaled.SetLocalScale(scaled.localScale() - _scaleVector);
    // Only x is tested. With a factor of 0.1, a scale of (1, 2, 1) takes about ten frames and ends
    // near (0, 1, 0). The factor must be above 0 for the shrinking to end.
    if (scaled.localScale().x <= 0.0f) {
        _startScalingDown = false;
        Engine::Object::Destroy(this);
    }
}

} // namespace WildWeave
