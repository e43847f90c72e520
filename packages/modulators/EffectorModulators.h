#pragma once
// Modulators that drive a gravity particle effector's settings: each record names the effector and the
// range its value is taken from (min + (max − min) × t, t the input through the threshold). A record
// whose effector is gone is skipped.
#include "engine/core/Handle.h"
#include "packages/common/math/Range.h"
#include "packages/modulators/Modulator.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

namespace Verrin::Modulators::Effector_Modulators {

// What every effector record holds: the effector it changes.
struct EffectorOutput {
    Engine::Handle<ParticleEffectors::Effectors::GravityParticleEffector> _gravityParticleEffector;
    void RemapComponents(const Engine::ComponentRemap& remap) { Remap(_gravityParticleEffector, remap); }
};

// The effector's force := lerp of _gravityForce.
struct GravityForceEffectorOutput : EffectorOutput {
    static constexpr InputKinds Accepts = InputKind::Vector | InputKind::Float;
    Common::Range _gravityForce;
    void Apply(float t) const;
};

// The effector's maximum drag := lerp of _maxDrag.
struct GravityDragEffectorOutput : EffectorOutput {
    static constexpr InputKinds Accepts = InputKind::Vector | InputKind::Float;
    Common::Range _maxDrag;
    void Apply(float t) const;
};

class GravityForceEffectorModulator final : public ThresholdModulator<GravityForceEffectorOutput> {};
class GravityDragEffectorModulator final : public ThresholdModulator<GravityDragEffectorOutput> {};

} // namespace Verrin::Modulators::Effector_Modulators
