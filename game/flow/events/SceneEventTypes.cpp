/*
 * Keeps the list of known scene-event types in a function-local static, built on first use, and
 * searches it in order.
 */
#include "game/flow/events/SceneEventTypes.h"

namespace Verrin::WildWeave {

std::vector<SceneEventTypes::Entry>& SceneEventTypes::Entries() noexcept {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer refers into the vector, so it must not be kept across a Register call, which may
// move the entries.
const SceneEventTypes::Entry* SceneEventTypes::Find(Engine::TypeId type) noexcept {
    for (const Entry& entry : Entries())
        if (entry.Type == type) return &entry;
    return nullptr;
}

} // namespace Verrin::WildWeave
