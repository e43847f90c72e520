#pragma once
// An effector with a stored sort key and the conversion of world positions into a particle system's
// simulation space, the space its particles are stored and moved in.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "packages/particle-effectors/ParticleEffector.h"

namespace Verrin::ParticleEffectors::Effectors {

class BaseParticleEffector : public ParticleEffector {
public:
    int32_t Order() const override { return _order; }
    // Editor data; re-sorts the registry when this effector is in it.
    void SetOrder(int32_t order);

    // Local space: the system's own transform; custom space: the custom transform (the system's own while
    // that is unset); world space: unchanged.
    static Engine::Vector3 TransformPoint(const Engine::ParticleSystem& particleSystem, Engine::Vector3 worldPosition);

protected:
    BaseParticleEffector() = default;
    static void CopyFields(const BaseParticleEffector& from, BaseParticleEffector& to);

private:
    int32_t _order = 0;
};

} // namespace Verrin::ParticleEffectors::Effectors
