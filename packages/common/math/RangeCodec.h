#pragma once
// How a Range field is written in scene and template files: {"min": a, "max": b} (as data assets write
// it) or [a, b]. The bounds may stand in either order, as Range allows; both are finite numbers.
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/math/Range.h"

template <>
struct Engine::CodecOf<Verrin::Common::Range> {
    static ValueCodec<Verrin::Common::Range> Make();
};
