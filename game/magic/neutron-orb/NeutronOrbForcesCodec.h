#pragma once
// How the thrown orb's forces are written in scene and template files: {"ImplosionConstantForce",
// "ImplosionConstantRadius", "ExplosionEndForce", "ExplosionEndRadius"}, numbers; one left out keeps 0.
#include "engine/scene/data/FieldCodec.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"

template <>
struct Engine::CodecOf<WildWeave::WildWeaveNeutronOrbEffect::Forces> {
    static ValueCodec<WildWeave::WildWeaveNeutronOrbEffect::Forces> Make();
};
