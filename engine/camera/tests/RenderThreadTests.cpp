/*
 * Checks that plugin events run on a dedicated render thread, in the order they were issued and
 * between the command buffer runs around them. Work is issued from the main thread, directly or
 * through a command buffer; the tests then wait for it by a flush, by the end of a frame or by a
 * reset of the application. The callbacks leave their traces in one process-wide record guarded by
 * a mutex, and the stream log gives the same order as seen by the engine. The fixture empties that
 * record before a test and keeps the command buffers until the queue has been worked off.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/GL.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderThread.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace RenderThreadTests {

using namespace Engine;

namespace {

// What the plugin events saw, written on the render thread and read after a flush.
struct Seen {
    // Held while writing on the render thread and while reading or clearing on the main thread.
    std::mutex mutex;
    std::vector<int32_t> ids;
    std::vector<bool> onRenderThread;
    std::vector<std::thread::id> threads;
};
// A plugin event is a plain function taking an id and cannot carry captured state, so what it sees
// has to go to a place reachable without arguments.
Seen& Events() {
    static Seen seen;
    return seen;
}
void Note(int32_t id) {
    Seen& s = Events();
    std::lock_guard lock(s.mutex);
    s.ids.push_back(id);
    s.onRenderThread.push_back(RenderThread::IsCurrent());
    s.threads.push_back(std::this_thread::get_id());
}
// Slow enough that, were the main thread not waiting, what follows would overtake it.
void SlowNote(int32_t id) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Note(id);
}
// Atomic because the render thread raises it and the main thread reads it.
std::atomic<int> refusedFlushes{0};
void FlushFromTheRenderThread(int32_t) {
    // The refusal is caught and counted on the render thread, since the test body on the main
    // thread cannot catch it.
    try {
        RenderThread::Flush();
    } catch (const InvalidOperationException&) {
        refusedFlushes.fetch_add(1);
    }
}

class RenderThreadThreaded : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        GL::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        // Cleared after the resets: resetting the application lets queued events finish, so a late
        // one cannot write into the emptied record.
        Seen& s = Events();
        std::lock_guard lock(s.mutex);
        s.ids.clear();
        s.onRenderThread.clear();
        s.threads.clear();
    }
    void TearDown() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        GL::Reset();
    }
    CommandBuffer* MakeBuffer(const std::string& name) {
        auto* buffer = new CommandBuffer(name);
        owned.emplace_back(buffer);
        return buffer;
    }
    // Runs after TearDown, so the buffers outlive the resets that may still work off events from
    // them. The handles skip buffers that are already gone.
    ~RenderThreadThreaded() override {
        for (const Handle<Object>& o : owned)
            if (Object* alive = o.Get()) Object::DestroyImmediate(alive);
    }
    // The stream as "kind:buffer:id" lines.
    static std::vector<std::string> Stream() {
        // Events issued through GL belong to no buffer, so their middle part is empty, as in
        // "event::2".
        std::vector<std::string> lines;
        for (const RenderStreamItem& item : RenderThread::stream())
            lines.push_back(item.kind == RenderStreamItemKind::CommandBuffer
                                ? "run:" + item.bufferName
                                : "event:" + item.bufferName + ":" + std::to_string(item.eventId));
        return lines;
    }
    std::vector<Handle<Object>> owned;
};

TEST_F(RenderThreadThreaded, PluginEventsRunOnTheRenderThreadInIssueOrderBetweenBufferRuns) {
    CommandBuffer* first = MakeBuffer("First");
    first->IssuePluginEvent(&SlowNote, 1);
    CommandBuffer* second = MakeBuffer("Second");
    second->IssuePluginEvent(&Note, 3);
    Graphics::ExecuteCommandBuffer(*first);
    GL::IssuePluginEvent(&SlowNote, 2);
    Graphics::ExecuteCommandBuffer(*second);
    GL::IssuePluginEvent(&Note, 4);
    // Waits until the queue is done; without it the record could be read while the slow events are
    // still running.
    RenderThread::Flush();

    EXPECT_EQ(Stream(), (std::vector<std::string>{"run:First", "event:First:1", "event::2", "run:Second",
                                                  "event:Second:3", "event::4"}));
    Seen& s = Events();
    std::lock_guard lock(s.mutex);
    EXPECT_EQ(s.ids, (std::vector<int32_t>{1, 2, 3, 4})) << "slow events are not overtaken";
    EXPECT_EQ(s.onRenderThread, (std::vector<bool>(4, true)));
    for (const std::thread::id& t : s.threads) {
        EXPECT_NE(t, std::this_thread::get_id()) << "a real thread of its own";
        EXPECT_EQ(t, s.threads.front());
    }
    EXPECT_FALSE(RenderThread::IsCurrent());
}

// Each camera's before-render handlers run just before that camera renders, cameras by depth; what they
// issue lands between the buffers of the camera before and of their own, and the frame's end waits for it.
TEST_F(RenderThreadThreaded, AFrameIssuesEachCamerasWorkInRenderOrderAndEndsWithItDone) {
    auto makeCamera = [this](const std::string& name, float depth, int32_t eventId) {
        Camera* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        // This buffer is added first but attached to the later camera event, so the expected order
        // shows that the event decides and not the order of adding. Its plugin event has the
        // camera's id plus one: 11 for Eye and 21 for Overlay.
        CommandBuffer* after = MakeBuffer(name + ".After");
        after->IssuePluginEvent(&Note, eventId + 1);
        CommandBuffer* before = MakeBuffer(name + ".Before");
        camera->AddCommandBuffer(CameraEvent::AfterEverything, after);
        camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, before);
        return camera;
    };
    // Created first but with the greater depth, so it must render second.
    makeCamera("Overlay", 5.0f, 20);
    makeCamera("Eye", -1.0f, 10);
    Camera::onPreRender().Add(Delegate<void(Camera&)>::FromLambda(&Events(), [](Camera& camera) {
        // One handler serves both cameras and tells them apart by the sign of the depth: -1 issues
        // 10, 5 issues 20.
        GL::IssuePluginEvent(&SlowNote, camera.depth() < 0.0f ? 10 : 20);
    }));

    FrameLoop::Step(0.02f);
    {
        Seen& s = Events();
        std::lock_guard lock(s.mutex);
        EXPECT_EQ(s.ids, (std::vector<int32_t>{10, 11, 20, 21})) << "done by the end of the frame, unflushed";
    }
    const std::vector<std::string> frame1{"event::10",      "run:Eye.Before",     "run:Eye.After",
                                          "event:Eye.After:11", "event::20",      "run:Overlay.Before",
                                          "run:Overlay.After",  "event:Overlay.After:21"};
    EXPECT_EQ(Stream(), frame1);

    // The log keeps the latest frame only.
    FrameLoop::Step(0.02f);
    const std::vector<RenderStreamItem> items = RenderThread::stream();
    // Two frames have been stepped, yet the stream has the length of one, so the items of the
    // first are gone.
    ASSERT_EQ(items.size(), frame1.size());
    for (const RenderStreamItem& item : items) EXPECT_EQ(item.frame, Time::frameCount());
}

TEST_F(RenderThreadThreaded, TheRenderThreadCannotWaitForItselfAndWhatIsQueuedRunsBeforeTeardown) {
    // The counter is shared by the whole process and is not touched by the fixture.
    refusedFlushes = 0;
    // A flush on the render thread would wait for the very event that is calling it, so it has to
    // throw instead of blocking.
    GL::IssuePluginEvent(&FlushFromTheRenderThread, 1);
    RenderThread::Flush();
    EXPECT_EQ(refusedFlushes.load(), 1);

    // Released with the engine state, the thread still carries out what was issued.
    for (int32_t id = 0; id < 3; ++id) GL::IssuePluginEvent(&SlowNote, id);
    // No flush comes first: the reset itself must return after the three slow events have run, in
    // order.
    Application::Reset();
    Seen& s = Events();
    std::lock_guard lock(s.mutex);
    EXPECT_EQ(s.ids, (std::vector<int32_t>{0, 1, 2}));
}

} // namespace

} // namespace RenderThreadTests
