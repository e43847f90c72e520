/*
 * Keeps the sense on the shared update list while it is enabled; the _subscribed flag makes
 * repeated adding or removing harmless.
 */
#include "packages/ai/senses/BaseSense.h"

#include <limits>

#include "engine/base/Delegate.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"

namespace Verrin::AI {

namespace {
Engine::Action SenseAction(BaseSense* sense) { return Engine::Action::From<&BaseSense::UpdateSense>(sense); }
} // namespace

float BaseSense::RefreshDelta() const noexcept {
    // Avoids a division by zero; a rate of 30 gives about 0.033 seconds.
    if (_refreshRate <= 0) return std::numeric_limits<float>::infinity();
    return 1.0f / static_cast<float>(_refreshRate);
}

void BaseSense::Start() {
    const float delta = RefreshDelta();
    // An infinite delta cannot bound a random draw, so a rate of 0 uses the current time without
    // an offset.
    _timeOfNextUpdate = Engine::Time::time() + (delta < std::numeric_limits<float>::infinity()
                                                     ? Engine::Random::Range(0.0f, delta)
                                                     : 0.0f);
}

void BaseSense::OnEnable() {
    if (_subscribed) return;
    Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate() += SenseAction(this);
    _subscribed = true;
}

void BaseSense::OnDisable() { Unsubscribe(); }

void BaseSense::Unsubscribe() noexcept {
    if (!_subscribed) return;
    Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate() -= SenseAction(this);
    _subscribed = false;
}

} // namespace Verrin::AI
