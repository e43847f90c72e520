#pragma once
// How a WWVoiceSpell is written in scene and template files: {"_spellToActivate": "Lightning",
// "_power": "Lightning", "_synonyms": ["thunder"]}; the synonyms may be left out. The platform mask is not
// read: a spell written in a file is offered on every platform, the unknown one (0) included.
#include "engine/scene/data/FieldCodec.h"
#include "game/magic/voice/WWVoiceSpell.h"

template <>
struct Engine::CodecOf<WildWeave::WWVoiceSpell> {
    static ValueCodec<WildWeave::WWVoiceSpell> Make();
};
