/*
 * Drives the render-event bridge in two ways: by calling the fixed event function directly, and by
 * recording it in an engine command buffer that the render thread runs. The callbacks leave their
 * mark in atomic globals, which a test reads once its events have run. The fixture clears the
 * shared counters before a test and unstores the callback after it, because the stored callback
 * belongs to the process and outlives a test. One test overlaps stores with events from a second
 * thread, and the last one sends events through a callback that tries Java first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderThread.h"
#include "engine/render/JavaNative.h"
#include "engine/scene/Application.h"
#include "packages/native-render-events/NativeRenderEvents.h"

namespace {

std::atomic<int64_t> firstCalls{0}, secondCalls{0};
// No test sends -1 as an id, so that value means no event was recorded.
std::atomic<int32_t> lastId{-1};

void First(int32_t id) {
    firstCalls.fetch_add(1, std::memory_order_relaxed);
    lastId.store(id, std::memory_order_relaxed);
}
void Second(int32_t id) {
    secondCalls.fetch_add(1, std::memory_order_relaxed);
    lastId.store(id, std::memory_order_relaxed);
}

class NativeRenderEventsFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Without this the next test would start with this test's callback still stored.
    void TearDown() override { SetCallbackPtr(nullptr); }
    static void Reset() {
        firstCalls = 0;
        secondCalls = 0;
        lastId = -1;
    }
};

class NativeRenderEvents : public NativeRenderEventsFixture {};
// A suite name of its own lets the threaded test be picked or left out by a filter.
class NativeRenderEventsThreaded : public NativeRenderEventsFixture {};

TEST_F(NativeRenderEvents, AnEventBeforeAnyCallbackOrAfterStoringNullDoesNothing) {
    SetCallbackPtr(nullptr);
    const VerrinRenderEventCallback event = GetEventFunc();
    ASSERT_NE(event, nullptr);
    event(3); // would crash if the stored pointer were called unchecked
    SetCallbackPtr(&First);
    SetCallbackPtr(nullptr);
    event(4);
    EXPECT_EQ(firstCalls.load(), 0);
    EXPECT_EQ(lastId.load(), -1);
}

TEST_F(NativeRenderEvents, TheEventFunctionIsFixedAndAnotherCallbackTakesAllLaterEvents) {
    const VerrinRenderEventCallback event = GetEventFunc();
    EXPECT_EQ(GetEventFunc(), event);
    EXPECT_NE(event, &First);

    struct Step {
        VerrinRenderEventCallback store;
        int32_t id;
        int64_t first, second;
    };
    // The counts are running totals: event 3 goes to Second and leaves First at 2, and event 5
    // goes back to First for 3 and 2.
    const Step steps[] = {{&First, 1, 1, 0}, {&First, 2, 2, 0}, {&Second, 3, 2, 1}, {&Second, 4, 2, 2}, {&First, 5, 3, 2}};
    for (const Step& step : steps) {
        SetCallbackPtr(step.store);
        event(step.id);
        EXPECT_EQ(lastId.load(), step.id);
        EXPECT_EQ(firstCalls.load(), step.first) << "after event " << step.id;
        EXPECT_EQ(secondCalls.load(), step.second) << "after event " << step.id;
    }
}

TEST_F(NativeRenderEvents, APluginEventOfACommandBufferReachesTheStoredCallbackWithItsId) {
    SetCallbackPtr(&First);
    auto* buffer = new Engine::CommandBuffer("Bridge");
    // The buffer records the event function, not First, so each replay below looks up whichever
    // callback is stored at that time.
    buffer->IssuePluginEvent(GetEventFunc(), 17);
    Engine::Graphics::ExecuteCommandBuffer(*buffer);
    // The event runs on the render thread, so the flush has to come before the counters are read.
    Engine::RenderThread::Flush();
    EXPECT_EQ(firstCalls.load(), 1);
    EXPECT_EQ(lastId.load(), 17);

    SetCallbackPtr(&Second);
    Engine::Graphics::ExecuteCommandBuffer(*buffer);
    Engine::RenderThread::Flush();
    EXPECT_EQ(secondCalls.load(), 1);
    EXPECT_EQ(firstCalls.load(), 1);

    SetCallbackPtr(nullptr);
    Engine::Graphics::ExecuteCommandBuffer(*buffer);
    Engine::RenderThread::Flush();
    // Still 1 + 1 from the two earlier runs: the third replay found null.
    EXPECT_EQ(firstCalls.load() + secondCalls.load(), 2);
    buffer->Release();
}

TEST_F(NativeRenderEventsThreaded, EventsFromTheRenderThreadWhileTheMainThreadReplacesTheCallbackEachReachOne) {
    const VerrinRenderEventCallback event = GetEventFunc();
    constexpr int64_t kEvents = 200000;
    std::atomic<bool> started{false};
    std::thread renderThread([&] {
        started.store(true);
        // The mask keeps the ids within 0 to 65535.
        for (int64_t i = 0; i < kEvents; ++i) event(static_cast<int32_t>(i & 0xffff));
    });
    while (!started.load()) std::this_thread::yield();
    // Starts with nothing stored: the first events find null and are dropped.
    for (int i = 0; i < 20000; ++i) SetCallbackPtr(i % 3 == 0 ? nullptr : (i % 3 == 1 ? &First : &Second));
    // The loop's last index, 19999, leaves remainder 1 and so stores First already; this store
    // keeps the checks below independent of the loop's length.
    SetCallbackPtr(&First);
    renderThread.join();
    // Only an upper bound holds, since events that met a null were dropped and their number
    // depends on timing.
    EXPECT_LE(firstCalls.load() + secondCalls.load(), kEvents);

    // Once the stores are over, every event lands on the last one.
    const int64_t before = firstCalls.load();
    for (int i = 0; i < 10; ++i) event(i);
    EXPECT_EQ(firstCalls.load(), before + 10);
}

} // namespace

namespace {

// A render-thread bridge in miniature: each event would call a static Java method, and falls back when
// there is no virtual machine to call.
std::atomic<int64_t> javaCalls{0}, fallbacks{0};
std::atomic<bool> ranOnRenderThread{false};
// Each event adds one to exactly one of the two counters, whichever way it leaves.
void BridgeEvent(int32_t) {
    ranOnRenderThread.store(Engine::RenderThread::IsCurrent());
    if (Engine::JavaNative::AttachCurrentThread() != Engine::JavaNative::kOk) {
        fallbacks.fetch_add(1);
        return;
    }
    const Engine::jclass type = Engine::JavaNative::FindClass("com/verrin/opengl/OpenGLWrapper");
    const Engine::jmethodID method = Engine::JavaNative::GetStaticMethodID(type, "ClearColor", "(FFFF)V");
    // One zeroed value for each of the four float parameters in the signature.
    Engine::jvalue args[4] = {};
    if (Engine::JavaNative::CallStaticVoidMethod(type, method, args)) javaCalls.fetch_add(1);
    else fallbacks.fetch_add(1);
    // Reached only after a successful attach; the early return above has nothing to detach.
    Engine::JavaNative::DetachCurrentThread();
}

TEST_F(NativeRenderEvents, WithoutAJavaPlatformTheBridgesRenderThreadEventsFallBack) {
    Engine::Application::Reset();
    // The fixture's Reset does not cover these two counters.
    javaCalls = 0;
    fallbacks = 0;
    SetCallbackPtr(&BridgeEvent);
    auto* buffer = new Engine::CommandBuffer("Bridge");
    buffer->IssuePluginEvent(GetEventFunc(), 1);
    buffer->IssuePluginEvent(GetEventFunc(), 2);
    Engine::Graphics::ExecuteCommandBuffer(*buffer);
    Engine::RenderThread::Flush();
    EXPECT_EQ(fallbacks.load(), 2);
    EXPECT_EQ(javaCalls.load(), 0);
    EXPECT_TRUE(ranOnRenderThread.load());
    buffer->Release();
    Engine::Application::Reset();
}

} // namespace
