#pragma once
// InputSource in scene and template files: "LeftHand", "RightHand", "Head", "Any" or "None".
#include "engine/scene/data/FieldCodec.h"
#include "packages/input/actions/InputSource.h"

template <>
struct Engine::CodecOf<Verrin::Input::InputSource> {
    static ValueCodec<Verrin::Input::InputSource> Make() {
        using Verrin::Input::InputSource;
        return Codecs::Enum<InputSource>({{"LeftHand", InputSource::LeftHand},
                                          {"RightHand", InputSource::RightHand},
                                          {"Head", InputSource::Head},
                                          {"Any", InputSource::Any},
                                          {"None", InputSource::None}});
    }
};
