/*
 * Moves per-mural progress between the map the game reads and the flat list that is saved, and
 * raises an event when a mural's completed level goes up.
 */
#include "game/mural/types/LevelProgressionSaveData.h"

#include "game/mural/types/NewDungeonLevelCompletedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

void LevelProgressionSaveData::MuralDictionary::OnBeforeSerialize() {
    _keyValues.clear();
    for (const auto& [id, mural] : *this) _keyValues.push_back({id, mural});
}

void LevelProgressionSaveData::MuralDictionary::OnAfterDeserialize() {
    clear();
    for (const KeyValue& entry : _keyValues) (*this)[entry.Key] = entry.Value;
}

int32_t LevelProgressionSaveData::GetLastIncompleteLevel(int32_t muralID) const {
    const auto it = _murals.find(muralID);
    return it == _murals.end() ? 1 : it->second.LevelsCompleted + 1;
}

void LevelProgressionSaveData::SetLevelComplete(int32_t muralID, int32_t level) {
    Mural& mural = GetOrAddMural(muralID);
    if (level <= mural.LevelsCompleted) return;
    mural.LevelsCompleted = level;
    // The new level is stored before the event is raised, so a listener that asks this record for
    // the next level already gets level + 1.
    Entities::Events::EntityEvents::Invoke(NewDungeonLevelCompletedEvent{muralID, level});
}

} // namespace Verrin::WildWeave
