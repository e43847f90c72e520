#include "game/flow/places/StopAudioSourceReaction.h"

namespace Verrin::WildWeave {

void StopAudioSourceReaction::Action() {
    const TriggerTheWellMan* trigger = _wellManTrigger.Get();
    if (trigger == nullptr) return;
    // A copy: stopping destroys the line's entity.
    const ::WildWeave::AudioEntity line = trigger->AudioSourceForWell();
    if (line.IsValid()) line.Stop();
}

} // namespace Verrin::WildWeave
