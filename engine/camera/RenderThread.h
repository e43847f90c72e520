#pragma once
// The engine's render thread: the device side of the command stream. Command-buffer runs and plugin
// events are handed to it in the order the main thread issues them (Graphics::ExecuteCommandBuffer, a
// camera's attached buffers, CommandBuffer::IssuePluginEvent, GL::IssuePluginEvent), and it carries them
// out one by one in that order, so a plugin event issued between two buffer runs runs after the first
// and before the second. What a buffer changes of engine state (globals, keywords, buffer uploads, texel
// copies) is applied on the main thread as it is issued, so main-thread code reads it at once; the
// render thread calls the plugin events and keeps the device's log of the stream (stream()).
//
// The render step waits for the thread at its end (Flush), so once a frame is over everything it issued
// has run. The thread starts on first use and is joined, after running what is queued, when the engine
// state is released.
//
// Thread: Flush and stream() are main-thread calls; from the render thread itself (a plugin event)
// they throw InvalidOperationException, since the thread cannot wait for itself. Plugin events run on
// the render thread (IsCurrent() is true there).
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/CommandBuffer.h"

namespace Engine {

enum class RenderStreamItemKind : int32_t { CommandBuffer = 0, PluginEvent = 1 };

// One item of the stream as the render thread carried it out.
struct RenderStreamItem {
    RenderStreamItemKind kind = RenderStreamItemKind::CommandBuffer;
    // The buffer run, or for an event the buffer that issued it (empty: issued through GL).
    std::string bufferName;
    int32_t eventId = 0;
    // The frame the main thread issued it in.
    int32_t frame = 0;
    std::thread::id thread;
};

class RenderThread {
public:
    // Waits until the render thread has carried out everything issued so far.
    static void Flush();
    // What the render thread carried out of the current frame's stream (the latest frame's between
    // steps), in order; waits for it first.
    static std::vector<RenderStreamItem> stream();
    // Whether the caller runs on the render thread.
    static bool IsCurrent() noexcept;
};

namespace Detail {
// For the command-buffer runner and GL: hand one item to the render thread. Main thread.
void IssueCommandBufferRun(const std::string& bufferName);
void IssuePluginEvent(RenderPluginEvent callback, int32_t eventId, const std::string& bufferName);
} // namespace Detail

} // namespace Engine
