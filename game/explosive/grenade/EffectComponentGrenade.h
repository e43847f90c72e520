#pragma once
// A grenade whose blast also marks what is around it: after the default Explode, every entity with a
// (non-trigger) collider within _effectExplosionRadius of the grenade gets a default instance of the
// entity component named by _componentToAdd, unless it already has one. The type must be registered
// with a field table and as a boxed value; a type that is not is logged
// and nothing is added. Main thread only.
#include "game/explosive/grenade/Grenade.h"
#include "packages/common/types/TypeReference.h"

namespace WildWeave {

class EffectComponentGrenade : public Grenade {
public:
    EffectComponentGrenade();
    static void CopyFields(const EffectComponentGrenade& from, EffectComponentGrenade& to);

    // Editor data.
    float _effectExplosionRadius = 3.4f;
    Verrin::Common::TypeReference<void> _componentToAdd;

    void Explode() override;
};

} // namespace WildWeave
