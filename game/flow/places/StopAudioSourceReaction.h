#pragma once
// A reaction of the well's story: stops the line the well man is speaking through his trigger
// (TriggerTheWellMan::AudioSourceForWell), when that line is still valid. Main thread only.
#include "engine/core/Handle.h"
#include "game/courtyard/well/WellStory.h"
#include "game/flow/places/TriggerTheWellMan.h"

namespace Verrin::WildWeave {

class StopAudioSourceReaction final : public ::WildWeave::Well::Reaction {
public:
    void Action() override;

    Engine::Handle<TriggerTheWellMan> _wellManTrigger;
};

} // namespace Verrin::WildWeave
