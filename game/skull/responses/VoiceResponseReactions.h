#pragma once
// Response reactions (ResponseReaction: conditions, importance, scene lists, emotional effect) to two voice
// outcomes: a voice spell that hit a target immune to it (EntityImmuneToVoiceMagicEvent, raised on the
// target), and the player asking about a thing (WhatAboutThisVoiceEvent, raised on the thing). Each takes
// the event and plays a response when its conditions pass. Main thread only.
#include "game/skull/responses/ResponseReaction.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"

namespace WildWeave {

class EntityImmuneToVoiceMagicResponseReaction final : public ResponseReaction<Verrin::WildWeave::Voice::EntityImmuneToVoiceMagicEvent> {};

class WhatAboutThisResponseReaction final : public ResponseReaction<Verrin::WildWeave::Voice::WhatAboutThisVoiceEvent> {};

} // namespace WildWeave
