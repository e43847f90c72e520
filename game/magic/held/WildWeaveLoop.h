#pragma once
// Beside the world particle ring: slows the ring (limit-velocity multiplier 0.35, else 1) while any
// entity is held by telekinesis, and fades the colour of all its particles from white toward the held
// magic's active default colour (by clamp01(3 × frame time) per frame). It finds the held magic among
// its parents when it wakes; without one, or without settings, the colour stays. The particles go
// through a buffer of the held magic's size: a ring holding more than the buffer is not recoloured
// (warned once), since writing back part of it would drop the rest. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"

namespace WildWeave {

class WildWeaveLoop : public Engine::SceneComponent {
public:
    static constexpr float TelekinesisLimitMultiplier = 0.35f;
    static constexpr float ColorSpeed = 3.0f;

    // Editor data.
    void SetParticleRingWorld(Engine::ParticleSystem* ring) { _particleRingWorld = ring; }

    Engine::Color CurrentParticleColor() const noexcept { return _currentParticleColor; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::ParticleSystem> _particleRingWorld;
    Engine::Handle<WildWeaveBehavior> _wildWeave;
    Engine::Color _currentParticleColor = Engine::Color::white();
    bool _warnedTooManyParticles = false;
    // The ring's particles copied out and back within one update; sized once.
    std::vector<Engine::Particle> _particles = std::vector<Engine::Particle>(WildWeaveBehavior::ParticleArraySize);
};

} // namespace WildWeave
