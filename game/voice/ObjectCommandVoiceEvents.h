#pragma once
// The commands on an object that carry nothing but their type: the object handlers turn, remove, blow
// up, drop, throw up or restore their target, and "move" brings it to the user. All count as magic.
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct MakeButterflyVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeClearMagicVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeDisappearVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeExplodeVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeFallVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeFireworkVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeFrogVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeJumpVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeNormalVoiceEvent : IMagicCommandVoiceEvent {};
struct MakeMoveVoiceEvent : IMagicCommandVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
