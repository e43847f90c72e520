/*
 * Keeps a base force and, each time the inherited noise calls ApplyPerlin, overwrites the constant
 * force with that base plus the new noise. Start and ApplyPerlin both try to take the base,
 * whichever runs first.
 */
#include "game/courtyard/forces/ConstantForceNoise.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

ConstantForceNoise::ConstantForceNoise() {
    static const bool registered = (Engine::ComponentTypes::Register<ConstantForceNoise>(&ConstantForceNoise::CopyFields), true);
    (void)registered;
}

void ConstantForceNoise::CopyFields(const ConstantForceNoise& from, ConstantForceNoise& to) {
    CopyNoiseFields(from, to);
    to._useRelativeForce = from._useRelativeForce;
    to._defaultForce = from._defaultForce;
}

void ConstantForceNoise::TakeDefaultForce() {
    // The first value stays: once noise has been written to the force, reading it back would add
    // old noise into the base.
    if (_defaultForce) return;
    const Engine::ConstantForce* force = _constantForce.Get();
    if (force == nullptr) return;
    _defaultForce = _useRelativeForce ? force->relativeForce() : force->force();
}

void ConstantForceNoise::ApplyPerlin(Engine::Vector3 noise) {
    // A physics step may come before the first frame's start.
    TakeDefaultForce();
    Engine::ConstantForce* force = _constantForce.Get();
    if (force == nullptr) return;
    const Engine::Vector3 value = _defaultForce.value_or(Engine::Vector3::zero()) + noise;
    if (_useRelativeForce)
        force->SetRelativeForce(value);
    else
        force->SetForce(value);
}

} // namespace WildWeave
