#pragma once
// How a WildWeavePower field is written in scene and template files: the power's name ("Lightning").
#include "engine/scene/data/FieldCodec.h"
#include "game/magic/WildWeavePower.h"

template <>
struct Engine::CodecOf<WildWeave::WildWeavePower> {
    static ValueCodec<WildWeave::WildWeavePower> Make();
};
