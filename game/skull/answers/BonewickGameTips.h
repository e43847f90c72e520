#pragma once
// The skull's tips for "what can I do" (BaseBonewickTips). Main thread only.
#include "game/skull/answers/BaseBonewickTips.h"
#include "game/voice/QuestionVoiceEvents.h"

namespace WildWeave {

class BonewickGameTips final : public BaseBonewickTips<Verrin::WildWeave::Voice::WhatCanIDoVoiceEvent> {
public:
    BonewickGameTips();
    BonewickGameTips(const BonewickGameTips& other) : BaseBonewickTips(other) {}
};

} // namespace WildWeave
