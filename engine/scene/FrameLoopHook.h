#pragma once
// A record that an engine system keeps in the frame loop, right after one of the FrameLoopSteps markers.
// Ensure() puts it back when it is missing (first use, or after the loop was reset or replaced); it is
// cheap while the record keeps running every frame. Hooks are meant to live for the whole process.
#include <cstdint>

#include "engine/base/Delegate.h"
#include "engine/scene/FrameLoop.h"

namespace Engine {

// Walks of the loop tree shared by the engine systems that keep records in it.
namespace FrameLoopRecords {
// Whether `system` or any record below it runs `callback`.
bool Contains(const FrameLoopSystem& system, const Action& callback);
// Inserts a record running `callback` (of type `type`) right after the first `marker` found depth first;
// false when the tree has no such marker.
bool InsertAfter(FrameLoopSystem& system, const FrameLoopMarker& marker, const Action& callback,
                 const FrameLoopMarker* type = nullptr);
} // namespace FrameLoopRecords

class FrameLoopHook {
public:
    // `type` marks the record itself, for code that looks for it in the loop.
    FrameLoopHook(const FrameLoopMarker& after, Action callback, const FrameLoopMarker* type = nullptr);
    FrameLoopHook(const FrameLoopHook&) = delete;
    FrameLoopHook& operator=(const FrameLoopHook&) = delete;

    // Inserts the record when the current loop lacks it; inside a frame it runs from the next frame on.
    // Logs a warning when the loop has no such marker.
    void Ensure();
    // Whether the current loop holds the record (copies the loop; for tests).
    bool IsInstalled() const;

private:
    void Run();
    Action Record() { return Action::From<&FrameLoopHook::Run>(this); }

    const FrameLoopMarker* _after;
    const FrameLoopMarker* _type;
    Action _callback;
    int32_t _ranInFrame = INT32_MIN;
};

} // namespace Engine
