#pragma once
// Hand in scene and template files: "Left" or "Right".
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/types/Hand.h"

template <>
struct Engine::CodecOf<Verrin::Common::Hand> {
    static ValueCodec<Verrin::Common::Hand> Make() {
        return Codecs::Enum<Verrin::Common::Hand>({{"Left", Verrin::Common::Hand::Left}, {"Right", Verrin::Common::Hand::Right}});
    }
};
