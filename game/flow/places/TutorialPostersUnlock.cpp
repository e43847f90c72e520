/*
 * At start, one progression value is read and compared with each poster's threshold, and nothing
 * is updated afterwards.
 */
#include "game/flow/places/TutorialPostersUnlock.h"

#include "engine/core/Log.h"

namespace Verrin::WildWeave {

void TutorialPostersUnlock::CopyFields(const TutorialPostersUnlock& from, TutorialPostersUnlock& to) {
    to._unlockablePosters = from._unlockablePosters;
}

void TutorialPostersUnlock::Start() {
    if (_levelProgressionSaveData == nullptr) {
        Engine::Log::Error("TutorialPostersUnlock has no level-progression record.", this);
        return;
    }
    const int32_t level = _levelProgressionSaveData->GetLastIncompleteLevel(MuralID);
    // With level 3, posters of Level 3 or lower are switched on and one of Level 4 is switched
    // off.
    for (const UnlockablePosters& poster : _unlockablePosters)
        if (Engine::SceneObject* object = poster.Poster.Get()) object->SetActive(level >= poster.Level);
}

} // namespace Verrin::WildWeave
