#pragma once
// Finding, inserting and removing entries in the engine's frame-loop tree (a copy from
// Engine::FrameLoop::GetCurrentLoop, handed back with SetLoop). Each edit replaces the child array it
// changes with a new one.
#include <cstdint>

#include "engine/base/Delegate.h"
#include "engine/scene/FrameLoop.h"

namespace Verrin::Common {

class PlayerLoopExtensions {
public:
    PlayerLoopExtensions() = delete;

    // Depth first in child order: the record whose children hold a child with this type marker, and
    // that child's index; index -1 and an empty record (not to be edited) when there is none.
    static Engine::FrameLoopSystem& TryFindSubSystemArray(Engine::FrameLoopSystem& root, const void* type,
                                                          int32_t& index);
    // Inserts a record carrying only `callback` directly after (or before) the one with this type
    // marker, among its siblings; false and no change when there is none.
    static bool TryInsertDelegateAfter(Engine::FrameLoopSystem& root, const void* type, const Engine::Action& callback);
    static bool TryInsertDelegateBefore(Engine::FrameLoopSystem& root, const void* type, const Engine::Action& callback);
    // Removes the first record, depth first, whose callback equals `callback`; false when there is none.
    // ArgumentNullException for a null callback, which would match the engine's own group records.
    static bool RemoveSystemDelegate(Engine::FrameLoopSystem& root, const Engine::Action& callback);

private:
    static bool TryInsert(Engine::FrameLoopSystem& root, const void* type, const Engine::Action& callback, int32_t offset);
    static bool RemoveFrom(Engine::FrameLoopSystem& record, const Engine::Action& callback);
    inline static Engine::FrameLoopSystem _default{};
};

} // namespace Verrin::Common
