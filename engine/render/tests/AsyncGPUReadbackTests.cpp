/*
 * Sends readback requests through whole frames and checks when each result comes back, in what
 * order and with which texels. A test body asks, FrameLoop::Step delivers what is pending, and
 * callbacks append to the fixture's arrivals list, which the test reads afterwards. Nothing is in
 * that list until a step has run, so the order is ask, step, then check. Refused requests, a
 * device without support, a destroyed owner and a throwing callback go through the same cycle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "RenderTestSupport.h"

namespace AsyncGPUReadbackTests {

using namespace Engine;

namespace {

// Holds the request's state as the callback saw it, so later changes to the request cannot alter
// what is checked. The data stays empty for a request that arrived with an error.
struct Arrival {
    std::string what;
    int32_t frame;
    bool done, hasError, onMainThread;
    std::vector<Color> data;
};

class AsyncGPUReadbackTest : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // One test compares absolute frame numbers, with 1 for its first step, so counting has to
        // begin at zero rather than carry on from an earlier test.
        Time::SetClock(std::make_shared<ManualClock>());
    }
    // The callback keeps its own copy of the label but only a pointer to the fixture, so the
    // fixture has to outlive the delivery.
    AsyncGPUReadback::Callback Note(const std::string& what) {
        return AsyncGPUReadback::Callback::FromLambda(this, [this, what](const AsyncGPUReadbackRequest& r) {
            Arrival a{what, Time::frameCount(), r.done(), r.hasError(), std::this_thread::get_id() == mainThread, {}};
            // GetData throws on a failed request, so it is asked only when there is a result. The
            // texels are then copied into the record, which does not depend on the request staying
            // alive.
            if (!r.hasError()) {
                auto data = r.GetData();
                a.data.assign(data.begin(), data.end());
            }
            arrivals.push_back(std::move(a));
        });
    }
    // A 4 x 2 float texture with red = x + 4y and green = 1.
    Texture2D* Ramp() {
        // The float format matters: red runs up to 3 + 4 * 1 = 7, which a format clamped to 0..1
        // would lose. Asking for mipmaps gives 4 x 2, 2 x 1 and 1 x 1, the three levels the first
        // test reads.
        auto* t = Keep(new Texture2D(4, 2, TextureFormat::RGBAFloat, true));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(static_cast<float>(x + 4 * y), 1.0f, 0.0f, 1.0f));
        return t;
    }
    std::vector<Arrival> arrivals;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AsyncGPUReadbackTest, AResultArrivesOnTheMainThreadAFrameLaterWithTheLevelAsItWasAsked) {
    Texture2D* ramp = Ramp();
    ASSERT_EQ(ramp->mipmapCount(), 3);
    FrameLoop::Step(0.02f);
    const int32_t asked = Time::frameCount();
    const AsyncGPUReadbackRequest full = AsyncGPUReadback::Request(ramp, 0, Note("full"));
    const AsyncGPUReadbackRequest half = AsyncGPUReadback::Request(ramp, 1, Note("half"));
    const AsyncGPUReadbackRequest average = AsyncGPUReadback::Request(ramp, 2, Note("average"));
    // Had the copy been taken at delivery, full texel 0 would read 100 instead of 0, and the first
    // half-size texel (100 + 1 + 4 + 5) / 4 = 27.5 instead of 2.5.
    ramp->SetPixel(0, 0, Color(100, 100, 100, 100)); // after the request: not in its result
    EXPECT_FALSE(full.done());
    // Asking early is an error and does not wait for the result.
    EXPECT_THROW(full.GetData(), InvalidOperationException);
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 3);

    FrameLoop::Step(0.02f);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].what, "full");
    EXPECT_EQ(arrivals[2].what, "average");
    for (const Arrival& a : arrivals) {
        EXPECT_EQ(a.frame, asked + 1) << a.what;
        EXPECT_TRUE(a.done && !a.hasError && a.onMainThread) << a.what;
    }
    ASSERT_EQ(arrivals[0].data.size(), 8u);
    EXPECT_EQ(arrivals[0].data[0], Color(0, 1, 0, 1));
    EXPECT_EQ(arrivals[0].data[7], Color(7, 1, 0, 1));
    // The request reports the size of the level it reads, not of the texture: 4 x 2 halved once is
    // 2 x 1.
    EXPECT_EQ(half.width(), 2);
    EXPECT_EQ(half.height(), 1);
    ASSERT_EQ(arrivals[1].data.size(), 2u);
    // Each half-size texel is the mean of a 2 x 2 block spanning both rows: columns 0 and 1 give
    // 10 / 4 = 2.5, columns 2 and 3 give 18 / 4 = 4.5.
    EXPECT_FLOAT_EQ(arrivals[1].data[0].r, (0 + 1 + 4 + 5) / 4.0f);
    EXPECT_FLOAT_EQ(arrivals[1].data[1].r, (2 + 3 + 6 + 7) / 4.0f);
    ASSERT_EQ(arrivals[2].data.size(), 1u);
    // The last level averages the whole ramp: (2.5 + 4.5) / 2 = 3.5. Green is 1 in every texel, so
    // it stays 1.
    EXPECT_FLOAT_EQ(arrivals[2].data[0].r, 3.5f);
    EXPECT_FLOAT_EQ(arrivals[2].data[0].g, 1.0f);
    EXPECT_EQ(average.mipIndex(), 2);
    EXPECT_TRUE(full.done()) << "the caller's copy sees the result too";
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 0);
}

TEST_F(AsyncGPUReadbackTest, RequestsInFlightEachArriveInTheFrameAfterTheirOwn) {
    auto* surface = Keep(new RenderTexture(2, 2));
    const Color green[] = {Color(0, 0.25f, 0, 1), Color(0, 0.5f, 0, 1), Color(0, 0.75f, 0, 1), Color(0, 1, 0, 1)};
    surface->SetPixels(green);
    // Asked every frame, from the update and from an arriving result alike, as a reader does.
    int asked = 0;
    // The lambda names the very variable it is stored in. It captures by reference and reads that
    // variable only when called, so chained and asked must stay in scope until the last arrival.
    AsyncGPUReadback::Callback chained = AsyncGPUReadback::Callback::FromLambda(&asked, [&](const AsyncGPUReadbackRequest& r) {
        arrivals.push_back({"chained", Time::frameCount(), r.done(), r.hasError(), true, {r.GetData()[0]}});
        // Counts arrivals and asks again after the first two, so the chain runs exactly three
        // times. A request made during delivery waits for the next frame; if it joined the current
        // one, all three would land in frame 1.
        if (++asked < 3) AsyncGPUReadback::Request(surface, 0, chained);
    });
    AsyncGPUReadback::Request(surface, 0, chained);
    AsyncGPUReadback::Request(surface, 0, Note("first"));
    FrameLoop::Step(0.02f);
    // Asked after frame 1 has delivered, so it queues behind the request the chain made during
    // that delivery. That is why "chained" comes before "second" in frame 2.
    AsyncGPUReadback::Request(surface, 0, Note("second"));
    FrameLoop::Step(0.02f);
    FrameLoop::Step(0.02f);
    // The chain has ended by now, so this step adds nothing: the expected frames stop at 3.
    FrameLoop::Step(0.02f);
    std::vector<std::string> order;
    std::vector<int32_t> frames;
    for (const Arrival& a : arrivals) {
        order.push_back(a.what);
        frames.push_back(a.frame);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"chained", "first", "chained", "second", "chained"}));
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 1, 2, 2, 3}));
    EXPECT_EQ(arrivals[1].data.size(), 4u);
    EXPECT_FLOAT_EQ(arrivals[1].data[3].g, 1.0f);
}

TEST_F(AsyncGPUReadbackTest, BadRequestsAreRefusedAndQueueNothing) {
    RenderTextureDescriptor d;
    d.width = d.height = 4;
    RenderTexture* released = RenderTexture::GetTemporary(d);
    RenderTexture::ReleaseTemporary(released);
    Handle<Texture2D> destroyed(new Texture2D(2, 2));
    Object::DestroyImmediate(destroyed.Get());
    auto* material = Keep(new Material("Water"));
    auto* plain = Keep(new RenderTexture(4, 4));
    auto* freed = Keep(new RenderTexture(4, 4));
    freed->Release();
    struct Case {
        const char* what;
        const Object* texture;
        int mip;
        // Chooses the expected exception: a bad level is a range error, an unusable texture a
        // plain argument error.
        bool outOfRange;
    };
    const Case cases[] = {{"a destroyed texture", destroyed.Get(), 0, false},
                          {"a temporary back in the pool", released, 0, false},
                          {"a released render texture", freed, 0, false},
                          {"a material", material, 0, false},
                          {"a level the texture lacks", plain, 1, true},
                          {"a negative level", plain, -1, true}};
    for (const Case& c : cases) {
        // Handlers are tried in order, so the range error has its own clause ahead of the general
        // one. Another exception type would escape both and fail the test.
        try {
            AsyncGPUReadback::Request(c.texture, c.mip, Note(c.what));
            ADD_FAILURE() << c.what << " was read back";
        } catch (const ArgumentOutOfRangeException&) {
            EXPECT_TRUE(c.outOfRange) << c.what;
        } catch (const ArgumentException& e) {
            EXPECT_FALSE(c.outOfRange) << c.what;
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 0);
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(arrivals.empty());
    // The pooled temporary was never given to Keep, so the test destroys it, and only after the
    // table has used it for the last time.
    Object::DestroyImmediate(released);

    // Made again, it reads back clear.
    EXPECT_TRUE(freed->Create());
    AsyncGPUReadback::Request(freed, 0, Note("made again"));
    FrameLoop::Step(0.02f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].data[0], Color(0, 0, 0, 0));
}

TEST_F(AsyncGPUReadbackTest, WithoutDeviceSupportARequestArrivesWithAnError) {
    EXPECT_TRUE(AsyncGPUReadback::supported());
    AsyncGPUReadback::SetSupported(false);
    // Asking does not throw when support is off. The failure shows only at delivery, as a request
    // that is both done and in error.
    const AsyncGPUReadbackRequest r = AsyncGPUReadback::Request(Ramp(), 0, Note("unsupported"));
    FrameLoop::Step(0.02f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_TRUE(arrivals[0].done && arrivals[0].hasError);
    // Being done is not enough to read data: a failed request throws the same exception as one
    // that has not arrived.
    EXPECT_THROW(r.GetData(), InvalidOperationException);
    EXPECT_TRUE(AsyncGPUReadbackRequest().hasError()) << "a request never made";
}

TEST_F(AsyncGPUReadbackTest, AGoneOwnerSkipsItsCallbackAndAThrowingOneIsLogged) {
    auto* reader = Keep(new Material("Reader"));
    const Handle<Material> gone(new Material("Gone"));
    // The last argument of Request is the owner. This one is still alive at delivery, so its
    // callback runs and throws, and the requests queued behind it must still be served.
    AsyncGPUReadback::Request(Ramp(), 0, AsyncGPUReadback::Callback::FromLambda(reader, [](const AsyncGPUReadbackRequest&) {
                                  throw std::runtime_error("bad reader");
                              }),
                              reader);
    const AsyncGPUReadbackRequest skipped = AsyncGPUReadback::Request(Ramp(), 0, Note("gone"), gone.Get());
    AsyncGPUReadback::Request(Ramp(), 0, Note("after"), reader);
    // The owner goes away between asking and delivery, so its state has to be looked at when the
    // result arrives, not when the request is made.
    Object::DestroyImmediate(gone.Get());
    int exceptions = 0;
    // Kept in a variable because the same listener is needed to remove it. It refers to the local
    // counter, so it is removed before that goes out of scope.
    const LogListener listener = LogListener::FromLambda(&exceptions, [&exceptions](const LogEntry& e) {
        if (e.type == LogType::Exception) ++exceptions;
    });
    Log::AddListener(listener);
    FrameLoop::Step(0.02f);
    Log::RemoveListener(listener);
    // Only the throwing reader is logged; skipping a callback whose owner is gone raises no
    // exception.
    EXPECT_EQ(exceptions, 1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].what, "after");
    // The skipped request still completes: losing the owner costs it the callback, not the result.
    EXPECT_TRUE(skipped.done());
}

} // namespace

} // namespace AsyncGPUReadbackTests
