/*
 * Makes the blade's particle system emit a fixed burst on every enable, using the handle looked up
 * once in Awake; without a particle system nothing happens.
 */
#include "game/magic/sword/WildWeaveSwordParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {


namespace {
void RegisterWildWeaveSwordParticlesCopy() {
    // The function-local static runs the registration at the first construction only, so every
    // later instance passes straight through.
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveSwordParticles>(&WildWeaveSwordParticles::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveSwordParticles::WildWeaveSwordParticles() { RegisterWildWeaveSwordParticlesCopy(); }

void WildWeaveSwordParticles::CopyFields(const WildWeaveSwordParticles&, WildWeaveSwordParticles&) {}

void WildWeaveSwordParticles::Awake() { part = GetComponent<Engine::ParticleSystem>(); }

void WildWeaveSwordParticles::OnEnable() {
    if (Engine::ParticleSystem* system = part.Get()) system->Emit(BurstCount);
}

} // namespace WildWeave
