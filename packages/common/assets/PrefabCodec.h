#pragma once
// How a Prefab field is written in scene and template files: the id of a template of the template
// library (or of the batch being read), "crate", or null for the empty reference. An unknown id refuses
// the file (the reader names it); the value is the template's root, so a template released later reads
// as empty.
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/assets/Prefab.h"

template <>
struct Engine::CodecOf<Verrin::Common::Prefab> {
    static ValueCodec<Verrin::Common::Prefab> Make();
};
