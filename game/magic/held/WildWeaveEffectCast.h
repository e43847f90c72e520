#pragma once
// The default cast of the held magic. It counts the held particles near each hand with one particle
// counter per hand; those counts are the held magic's particles per hand. A missing counter counts 0.
// Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"

namespace WildWeave {

class WildWeaveEffectCast : public Engine::SceneComponent {
public:
    // Editor data: the counters around the right and the left hand.
    void SetParticleCounters(Verrin::ParticleEffectors::ParticleCountWithinRadius* right,
                             Verrin::ParticleEffectors::ParticleCountWithinRadius* left) {
        _particleCounterR = right;
        _particleCounterL = left;
    }
    Verrin::ParticleEffectors::ParticleCountWithinRadius* ParticleCounterRight() const noexcept {
        return _particleCounterR.Get();
    }
    Verrin::ParticleEffectors::ParticleCountWithinRadius* ParticleCounterLeft() const noexcept {
        return _particleCounterL.Get();
    }

    int32_t ParticleCountRight() const noexcept {
        const auto* counter = _particleCounterR.Get();
        return counter != nullptr ? counter->ParticleCount() : 0;
    }
    int32_t ParticleCountLeft() const noexcept {
        const auto* counter = _particleCounterL.Get();
        return counter != nullptr ? counter->ParticleCount() : 0;
    }

private:
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _particleCounterR;
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _particleCounterL;
};

} // namespace WildWeave
