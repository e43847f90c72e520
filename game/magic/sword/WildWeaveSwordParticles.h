#pragma once
// A burst of particles from the blade each time it comes out. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {
class ParticleSystem;
}

namespace WildWeave {

class WildWeaveSwordParticles : public Engine::SceneComponent {
public:
    static constexpr int32_t BurstCount = 100;

    WildWeaveSwordParticles();
    // Its particle system is found when it wakes: a copy takes over nothing.
    static void CopyFields(const WildWeaveSwordParticles& from, WildWeaveSwordParticles& to);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Handle<Engine::ParticleSystem> part;
};

} // namespace WildWeave
