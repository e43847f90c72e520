#pragma once
// How the skull's stored fields name a line's clip: by data-asset id, a clip asset's own clip or a
// clip, resolved while the file is read.
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/data/FieldCodec.h"

namespace WildWeave {

Engine::ValueCodec<Engine::Handle<Engine::AudioClip>> SkullClipCodec();

} // namespace WildWeave
