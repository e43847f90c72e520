#pragma once
// Modulators that drive particle-system settings. Each output record names the system it changes and
// the range its value v = min + (max − min) × t is taken from (t: the input through the threshold).
// The start size and start speed are set as a random pick between v ÷ r and v × r, r being the record's
// _multiplierRandomness (1 to 2; values outside are held to those ends). A record whose system is gone
// is skipped.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "packages/common/math/Range.h"
#include "packages/modulators/Modulator.h"

namespace Verrin::Modulators::Particle_Modulators {

// What every particle record holds: the system it changes.
struct ParticleOutput {
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    void RemapComponents(const Engine::ComponentRemap& remap) { Remap(_particleSystem, remap); }
};

// Shape radius := lerp of _circleRadius.
struct ParticleCircleShapeRadiusOutput : ParticleOutput {
    static constexpr InputKinds Accepts = static_cast<InputKinds>(InputKind::Float);
    Common::Range _circleRadius;
    void Apply(float t) const;
};
// Shape radius := lerp of _particleShapeSize.
struct ParticleShapeSizeOutput : ParticleOutput {
    static constexpr InputKinds Accepts = static_cast<InputKinds>(InputKind::Float);
    Common::Range _particleShapeSize;
    void Apply(float t) const;
};
// Shape angle := lerp of _particleShapeSize.
struct ParticleShapeAngleOutput : ParticleOutput {
    static constexpr InputKinds Accepts = static_cast<InputKinds>(InputKind::Float);
    Common::Range _particleShapeSize;
    void Apply(float t) const;
};
// Emission rate over time := lerp of _particleEmissionRate (a constant rate).
struct ParticleEmissionOutput : ParticleOutput {
    static constexpr InputKinds Accepts = InputKind::Float | InputKind::Boolean;
    Common::Range _particleEmissionRate;
    void Apply(float t) const;
};
// Gravity modifier multiplier := lerp of _particleGravity.
struct ParticleGravityOutput : ParticleOutput {
    static constexpr InputKinds Accepts = InputKind::Vector | InputKind::Float;
    Common::Range _particleGravity;
    void Apply(float t) const;
};
// Start size := random between v ÷ r and v × r, v from _particleSize.
struct ParticleSizeOutput : ParticleOutput {
    static constexpr InputKinds Accepts = static_cast<InputKinds>(InputKind::Float);
    Common::Range _particleSize;
    float _multiplierRandomness = 1.0f;
    void Apply(float t) const;
};
// Start speed := random between v ÷ r and v × r, v from _particleSpeed.
struct ParticleSpeedOutput : ParticleOutput {
    static constexpr InputKinds Accepts = InputKind::Vector | InputKind::Float;
    Common::Range _particleSpeed;
    float _multiplierRandomness = 1.0f;
    void Apply(float t) const;
};
// Two colours a value interpolates between.
struct ColorRange {
    Engine::Color min = Engine::Color::white();
    Engine::Color max = Engine::Color::white();
};
// Start colour := _particleColor.min interpolated toward .max by t (one colour for every particle).
struct ParticleColorOutput : ParticleOutput {
    static constexpr InputKinds Accepts = InputKind::Vector | InputKind::Float;
    ColorRange _particleColor;
    void Apply(float t) const;
};

class ParticleCircleShapeRadiusModulator final : public ThresholdModulator<ParticleCircleShapeRadiusOutput> {};
class ParticleShapeSizeModulator final : public ThresholdModulator<ParticleShapeSizeOutput> {};
class ParticleShapeAngleModulator final : public ThresholdModulator<ParticleShapeAngleOutput> {};
class ParticleEmissionModulator final : public ThresholdModulator<ParticleEmissionOutput> {};
class ParticleGravityModulator final : public ThresholdModulator<ParticleGravityOutput> {};
class ParticleSizeModulator final : public ThresholdModulator<ParticleSizeOutput> {};
class ParticleSpeedModulator final : public ThresholdModulator<ParticleSpeedOutput> {};
class ParticleColorModulator final : public ThresholdModulator<ParticleColorOutput> {};

} // namespace Verrin::Modulators::Particle_Modulators

namespace Verrin::Modulators {

// A modulator with a threshold and one particle system, for effects that read them from it; it changes
// nothing itself. Without a system set, it takes the one on its own object when it wakes.
class ParticleModulator : public Modulator {
public:
    const Common::Range& ModulatorThreshold() const noexcept { return _modulatorThreshold; }
    void SetModulatorThreshold(Common::Range threshold) noexcept { _modulatorThreshold = threshold; }
    Engine::ParticleSystem* ParticleSystem() const noexcept { return _particleSystem.Get(); }
    void SetParticleSystem(Engine::ParticleSystem* system) { _particleSystem = Engine::Handle<Engine::ParticleSystem>(system); }

protected:
    void Awake() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override { Remap(_particleSystem, remap); }
    void Modulate() override {}

private:
    Common::Range _modulatorThreshold = Common::Range::ZeroToOne;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
};

} // namespace Verrin::Modulators
