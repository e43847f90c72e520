#include "game/magic/sword/WildWeaveSwordParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

void WildWeaveSwordParticles::Awake() { part = GetComponent<Engine::ParticleSystem>(); }

void WildWeaveSwordParticles::OnEnable() {
    if (Engine::ParticleSystem* system = part.Get()) system->Emit(BurstCount);
}

} // namespace WildWeave
