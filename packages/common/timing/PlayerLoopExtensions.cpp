/*
 * Edits the engine's tree of frame-loop systems in place, finding a node by its type pointer or by
 * its callback. Searches go depth first, test a child before its descendants, and stop at the
 * first match; the root itself is not tested. Inserting and removing both replace the parent's
 * child array.
 */
#include "packages/common/timing/PlayerLoopExtensions.h"

#include "engine/base/Exceptions.h"
#include "packages/common/collections/ArrayExtensions.h"

namespace Verrin::Common {

using Engine::FrameLoopSystem;

// Returns the parent of the match, with `index` as the child's position. On failure `index` is -1
// and the result is the shared, freshly reset `_default`, so check `index` before using the
// reference.
FrameLoopSystem& PlayerLoopExtensions::TryFindSubSystemArray(FrameLoopSystem& root, const void* type, int32_t& index) {
    for (std::size_t i = 0; i < root.subSystems.size(); ++i) {
        FrameLoopSystem& child = root.subSystems[i];
        if (child.type == type) {
            index = static_cast<int32_t>(i);
            return root;
        }
        FrameLoopSystem& found = TryFindSubSystemArray(child, type, index);
        if (index != -1) return found;
    }
    index = -1;
    _default = FrameLoopSystem{};
    return _default;
}

bool PlayerLoopExtensions::TryInsert(FrameLoopSystem& root, const void* type, const Engine::Action& callback,
                                     int32_t offset) {
    int32_t index = -1;
    FrameLoopSystem& parent = TryFindSubSystemArray(root, type, index);
    if (index == -1) return false;
    FrameLoopSystem inserted;
    inserted.updateDelegate = callback;
    // For a match at 2, offset 1 inserts at 3, just after it; offset 0 inserts at 2 and pushes the
    // match to 3.
    parent.subSystems = Insert(parent.subSystems, index + offset, inserted);
    return true;
}

bool PlayerLoopExtensions::TryInsertDelegateAfter(FrameLoopSystem& root, const void* type, const Engine::Action& callback) {
    return TryInsert(root, type, callback, 1);
}

bool PlayerLoopExtensions::TryInsertDelegateBefore(FrameLoopSystem& root, const void* type, const Engine::Action& callback) {
    return TryInsert(root, type, callback, 0);
}

bool PlayerLoopExtensions::RemoveFrom(FrameLoopSystem& record, const Engine::Action& callback) {
    for (std::size_t i = 0; i < record.subSystems.size(); ++i) {
        if (record.subSystems[i].updateDelegate == callback) {
            record.subSystems = RemoveAt(record.subSystems, static_cast<int32_t>(i));
            return true;
        }
        if (RemoveFrom(record.subSystems[i], callback)) return true;
    }
    return false;
}

bool PlayerLoopExtensions::RemoveSystemDelegate(FrameLoopSystem& root, const Engine::Action& callback) {
    // A null callback could equal the delegate of a node that has none and remove that node.
    if (callback.IsNull()) throw Engine::ArgumentNullException("callback");
    return RemoveFrom(root, callback);
}

} // namespace Verrin::Common
