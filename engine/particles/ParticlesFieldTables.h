#pragma once
// The field tables of the particle components (scene and template files): "Engine.ParticleSystem" with
// its modules as objects of their fields ("main", "emission", "shape", "collision"; a module or field
// left out keeps its default), and "Engine.ParticleSystemRenderer". A MinMaxCurve is written as a number
// (a constant) or [min, max] (two constants); a MinMaxGradient as a colour or {"min": colour, "max":
// colour}. Curves and gradients over time are not read. The shape's renderers are references to
// components of the same file ("meshRenderer", "skinnedMeshRenderer", "spriteRenderer"). Guarded: every caller (tests, the runner) may
// call it; the first call registers.
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/scene/data/FieldCodec.h"

namespace Engine {

void RegisterParticlesFieldTables();

template <>
struct CodecOf<MinMaxCurve> {
    static ValueCodec<MinMaxCurve> Make();
};
template <>
struct CodecOf<MinMaxGradient> {
    static ValueCodec<MinMaxGradient> Make();
};

} // namespace Engine
