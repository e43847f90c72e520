/*
 * Turns a record's t into one setting of its particle system. Each Apply interpolates the record's
 * own range at t and assigns the result through WithSystem, which resolves the handle anew on each
 * call, so a system destroyed between frames is simply passed over. Size and speed go through
 * RandomAround to become a pair of bounds, while the other settings take a single value.
 */
#include "packages/modulators/ParticleModulators.h"

#include "engine/math/Mathf.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Modulators::Particle_Modulators {

namespace {

// The system to change, or null when it is gone.
template <class Apply>
void WithSystem(const Engine::Handle<Engine::ParticleSystem>& handle, Apply apply) {
    if (Engine::ParticleSystem* system = handle.Get()) apply(*system);
}

// Spreads a value by ratio, not by distance: 4 with randomness 2 gives 2 to 8, and with 1 gives 4
// to 4. The clamp also keeps the divisor at 1 or more, so a randomness of 0 acts as 1.
Engine::MinMaxCurve RandomAround(float value, float randomness) {
    const float r = Engine::Mathf::Clamp(randomness, 1.0f, 2.0f);
    return Engine::MinMaxCurve(value / r, value * r);
}

} // namespace

void ParticleCircleShapeRadiusOutput::Apply(float t) const {
    WithSystem(_particleSystem, [&](Engine::ParticleSystem& s) { s.shape().radius = Common::Lerp(_circleRadius, t); });
}
// Writes the same radius as the circle-radius record, so if both drive one system the later write
// stands.
void ParticleShapeSizeOutput::Apply(float t) const {
    WithSystem(_particleSystem, [&](Engine::ParticleSystem& s) { s.shape().radius = Common::Lerp(_particleShapeSize, t); });
}
void ParticleShapeAngleOutput::Apply(float t) const {
    WithSystem(_particleSystem, [&](Engine::ParticleSystem& s) { s.shape().angle = Common::Lerp(_particleShapeSize, t); });
}
void ParticleEmissionOutput::Apply(float t) const {
    WithSystem(_particleSystem,
               [&](Engine::ParticleSystem& s) { s.emission().rateOverTime = Engine::MinMaxCurve(Common::Lerp(_particleEmissionRate, t)); });
}
void ParticleGravityOutput::Apply(float t) const {
    WithSystem(_particleSystem,
               [&](Engine::ParticleSystem& s) { s.main().SetGravityModifierMultiplier(Common::Lerp(_particleGravity, t)); });
}
void ParticleSizeOutput::Apply(float t) const {
    WithSystem(_particleSystem,
               [&](Engine::ParticleSystem& s) { s.main().startSize = RandomAround(Common::Lerp(_particleSize, t), _multiplierRandomness); });
}
void ParticleSpeedOutput::Apply(float t) const {
    WithSystem(_particleSystem,
               [&](Engine::ParticleSystem& s) { s.main().startSpeed = RandomAround(Common::Lerp(_particleSpeed, t), _multiplierRandomness); });
}
void ParticleColorOutput::Apply(float t) const {
    WithSystem(_particleSystem, [&](Engine::ParticleSystem& s) {
        // Alpha is interpolated along with the other channels, so a range can also fade particles
        // out.
        s.main().startColor = Engine::MinMaxGradient(Engine::Color::Lerp(_particleColor.min, _particleColor.max, t));
    });
}

} // namespace Verrin::Modulators::Particle_Modulators

namespace Verrin::Modulators {

void ParticleModulator::Awake() {
    // A system that was already set is kept; the lookup only fills an empty handle.
    if (_particleSystem.Get() == nullptr) _particleSystem = Engine::Handle<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
}

} // namespace Verrin::Modulators
