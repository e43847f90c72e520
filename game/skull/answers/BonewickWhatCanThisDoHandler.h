#pragma once
// "What can this do": the skull says what the object the question targets is good for
// (BaseBonewickObjectIdentifyHandler). Main thread only.
#include "game/skull/answers/BaseBonewickObjectIdentifyHandler.h"
#include "game/voice/QuestionVoiceEvents.h"

namespace WildWeave {

class BonewickWhatCanThisDoHandler final : public BaseBonewickObjectIdentifyHandler<Verrin::WildWeave::Voice::WhatCanThisDoVoiceEvent> {
public:
    BonewickWhatCanThisDoHandler();
    BonewickWhatCanThisDoHandler(const BonewickWhatCanThisDoHandler& other) : BaseBonewickObjectIdentifyHandler(other) {}
};

} // namespace WildWeave
