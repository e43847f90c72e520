/*
 * Keeps a callback installed in the frame loop by searching and editing copies of its tree. Ensure
 * first tries a cheap check on the frame number that Run stores, and only then copies the loop,
 * looks for the record and inserts it if absent. Records are recognised by comparing their Action.
 */
#include "engine/scene/FrameLoopHook.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace Engine {

bool FrameLoopRecords::Contains(const FrameLoopSystem& system, const Action& callback) {
    if (system.updateDelegate == callback) return true;
    for (const FrameLoopSystem& child : system.subSystems)
        if (Contains(child, callback)) return true;
    return false;
}

bool FrameLoopRecords::InsertAfter(FrameLoopSystem& system, const FrameLoopMarker& marker, const Action& callback,
                                   const FrameLoopMarker* type) {
    // Checks each child before going below it. It returns right after the insertion, which shifts
    // the vector, so no stale position is used.
    for (std::size_t i = 0; i < system.subSystems.size(); ++i) {
        if (system.subSystems[i].type == &marker) {
            FrameLoopSystem record;
            record.type = type;
            record.updateDelegate = callback;
            system.subSystems.insert(system.subSystems.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(record));
            return true;
        }
        if (InsertAfter(system.subSystems[i], marker, callback, type)) return true;
    }
    return false;
}

FrameLoopHook::FrameLoopHook(const FrameLoopMarker& after, Action callback, const FrameLoopMarker* type)
    : _after(&after), _type(type), _callback(std::move(callback)) {}

void FrameLoopHook::Ensure() {
    const int32_t frame = Time::frameCount();
    // Ran in this frame, or inside a frame in the previous one (its turn may still come): still in the loop.
    if (_ranInFrame == frame || (FrameLoop::isInFrame() && _ranInFrame == frame - 1)) return;
    FrameLoopSystem loop = FrameLoop::GetCurrentLoop();
    const Action record = Record();
    if (FrameLoopRecords::Contains(loop, record)) return;
    // Only the copy has been edited so far; SetLoop makes it count. Without the marker the copy is
    // dropped unchanged.
    if (FrameLoopRecords::InsertAfter(loop, *_after, record, _type))
        FrameLoop::SetLoop(std::move(loop));
    else
        Log::Warning(std::string("The frame loop has no '") + _after->name + "' step; an engine system is not updated.");
}

bool FrameLoopHook::IsInstalled() const {
    // Record binds a non-const member function, hence the cast; the action is only compared here,
    // not run.
    return FrameLoopRecords::Contains(FrameLoop::GetCurrentLoop(), const_cast<FrameLoopHook*>(this)->Record());
}

void FrameLoopHook::Run() {
    // Stored before the callback, so an Ensure called from within it returns at once.
    _ranInFrame = Time::frameCount();
    if (_callback) _callback();
}

} // namespace Engine
