/*
 * Turns a mural's stored progress into the scene event to load, after checking that both the mural
 * and the injected record are there, since the level lookup needs the two.
 */
#include "game/voice/teleport/DungeonSceneEventGenerator.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "game/flow/events/SceneEvents.h"

namespace Verrin::WildWeave::Voice {

void DungeonSceneEventGenerator::InjectMembers(Engine::DI::Injector& in) { in(_progressionSaveData); }

SceneEventBox DungeonSceneEventGenerator::Generate() {
    MuralSO* mural = _mural.Get();
    if (mural == nullptr) throw Engine::NullReferenceException("The dungeon place has no mural.");
    if (_progressionSaveData == nullptr) throw Engine::NullReferenceException("The dungeon place has no level-progression record.");
    const int32_t level = _progressionSaveData->GetLastIncompleteLevel(mural->ID());
    // With a MaxLevel of 5, level 5 still loads the mural's own dungeon, while level 6 goes to the
    // endless one.
    if (level > mural->MaxLevel()) return SceneEventBox::Of(LoadRandomDungeonSceneEvent::RandomLevel());
    return SceneEventBox::Of(LoadDungeonSceneEvent(mural, level, TeleportEffectType::InAndOut));
}

} // namespace Verrin::WildWeave::Voice
