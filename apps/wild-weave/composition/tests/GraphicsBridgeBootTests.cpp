// The render-thread graphics bridge in the game as the runner composes it: once the first scene has
// loaded it holds the native plug-in's event function; on this machine, which has no Java side, the
// commands queued in a frame are dropped on the render thread with one warning and nothing waits; with a
// Java side scripted in, the frame's copies reach the wrapper class on the render thread in order. The
// player's camera's bloom queues copies of its own every frame, among them.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/RenderThread.h"
#include "engine/core/Log.h"
#include "engine/render/JavaNative.h"
#include "engine/render/RenderTexture.h"
#include "packages/android-opengl/AndroidOpenGL.h"
#include "packages/android-opengl/CopyImageSubData.h"

namespace GraphicsBridgeBootTests {

using namespace GameTest;
using Verrin::Rendering::AndroidOpenGL;
using Verrin::Rendering::CopyImageSubData;

namespace {

// The wrapper class with its copy method; it notes the first argument of each call and its thread.
class WrapperClass final : public Engine::IJavaVirtualMachine {
public:
    int32_t AttachCurrentThread() override { return Engine::JavaNative::kOk; }
    int32_t DetachCurrentThread() override { return Engine::JavaNative::kOk; }
    Engine::jclass FindClass(std::string_view name) override { return name == AndroidOpenGL::JavaClassName ? &_class : nullptr; }
    Engine::jmethodID GetStaticMethodID(Engine::jclass, std::string_view name, std::string_view signature) override {
        return name == "CopyImageSubData" && signature == "(IIIIIIIIIIIIIII)V" ? &_method : nullptr;
    }
    void CallStaticVoidMethod(Engine::jclass, Engine::jmethodID, std::span<const Engine::jvalue> args) override {
        std::lock_guard lock(_mutex);
        sourceNames.push_back(args[0].i);
        onRenderThread = onRenderThread && Engine::RenderThread::IsCurrent();
    }
    std::vector<int32_t> sourceNames;
    bool onRenderThread = true;

private:
    int _class = 0, _method = 0;
    std::mutex _mutex;
};

class GraphicsBridgeBootTest : public GameBoot {
protected:
    void TearDown() override {
        Engine::JavaNative::SetVirtualMachine(nullptr);
        GameBoot::TearDown();
    }
    static void CopyBetween(Engine::RenderTexture* src, Engine::RenderTexture* dst) {
        AndroidOpenGL::Call(CopyImageSubData(src, 0, 0, 0, 0, dst, 0, 0, 0, 0, src->width(), src->height(), 1));
    }
};

} // namespace

TEST_F(GraphicsBridgeBootTest, WithoutAJavaSideTheFramesCommandsAreDroppedOnTheRenderThread) {
    Engine::LogCapture capture;
    Boot(false);
    EXPECT_TRUE(AndroidOpenGL::IsInitialized()) << "the load-time hook took the plug-in's event function";
    auto* a = new Engine::RenderTexture(32, 32);
    auto* b = new Engine::RenderTexture(32, 32);
    CopyBetween(a, b);
    CopyBetween(b, a);
    Frames(1);
    EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u) << "the render thread took both";
    std::size_t absent = 0;
    for (const Engine::LogEntry& entry : capture.Entries())
        if (entry.message.find("No Java virtual machine") != std::string::npos) ++absent;
    EXPECT_EQ(absent, 1u) << "one warning for the run";
    Engine::Object::Destroy(a);
    Engine::Object::Destroy(b);
}

TEST_F(GraphicsBridgeBootTest, WithAJavaSideTheCopiesReachTheWrapperClassInOrder) {
    auto java = std::make_shared<WrapperClass>();
    Engine::JavaNative::SetVirtualMachine(java);
    Boot(true);
    auto* a = new Engine::RenderTexture(16, 16);
    auto* b = new Engine::RenderTexture(16, 16);
    CopyBetween(a, b);
    CopyBetween(b, a);
    Frames(1);
    const int32_t aName = static_cast<int32_t>(a->GetNativeTexturePtr()), bName = static_cast<int32_t>(b->GetNativeTexturePtr());
    std::vector<int32_t> ours;
    for (int32_t name : java->sourceNames)
        if (name == aName || name == bName) ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<int32_t>{aName, bName}));
    EXPECT_GT(java->sourceNames.size(), ours.size()) << "the bloom's copies too";
    EXPECT_TRUE(java->onRenderThread);
    EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u);
    Engine::Object::Destroy(a);
    Engine::Object::Destroy(b);
}

} // namespace GraphicsBridgeBootTests
