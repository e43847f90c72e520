/*
 * Runs the graphics command path against a scripted Java side: a command queued on the main thread
 * becomes a plug-in event, and the render thread then calls the Java method, which is recorded. A
 * test typically installs a ScriptedJava, initialises AndroidOpenGL, queues commands, flushes the
 * render thread and reads the recorded calls and the captured log. Initialising comes before
 * queuing, because a command queued earlier is dropped. Texture targets and the J::Value
 * conversions are checked directly, without the queue.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderThread.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/JavaNative.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/EngineFixture.h"
#include "packages/android-opengl/AndroidOpenGL.h"
#include "packages/android-opengl/ClearColor.h"
#include "packages/android-opengl/CopyImageSubData.h"
#include "packages/android-opengl/J.h"
#include "packages/native-render-events/NativeRenderEvents.h"

namespace AndroidOpenGLTests {

using Engine::jvalue;
using Engine::RenderThread;
using Engine::TextureDimension;
using Verrin::Rendering::AndroidOpenGL;
using Verrin::Rendering::ClearColor;
using Verrin::Rendering::CopyImageSubData;
using Verrin::Rendering::J;

namespace {

// A Java side holding the wrapper class with the methods listed; it writes down every call, on whichever
// thread it comes.
class ScriptedJava final : public Engine::IJavaVirtualMachine {
public:
    // One recorded call: the method's name and signature joined as in the method list, a copy of
    // the arguments, and whether the render thread made it.
    struct Call {
        std::string method;
        std::vector<jvalue> args;
        bool onRenderThread = false;
    };
    // A method is listed as its name directly followed by its JNI signature. The two parameters
    // let a test take away the class or single methods.
    explicit ScriptedJava(bool hasClass = true, std::vector<std::string> methods = {"ClearColor(FFFF)V",
                                                                                 "CopyImageSubData(IIIIIIIIIIIIIII)V"})
        : _hasClass(hasClass), _methods(std::move(methods)) {}

    int32_t AttachCurrentThread() override {
        std::lock_guard lock(_mutex);
        ++attached;
        return Engine::JavaNative::kOk;
    }
    int32_t DetachCurrentThread() override {
        std::lock_guard lock(_mutex);
        ++detached;
        return Engine::JavaNative::kOk;
    }
    // The address of _class serves as a non-null class reference. No lock is taken, as _hasClass
    // keeps the value it got in the constructor.
    Engine::jclass FindClass(std::string_view name) override {
        return _hasClass && name == AndroidOpenGL::JavaClassName ? &_class : nullptr;
    }
    // The id is a pointer to the matching entry of _methods, which CallStaticVoidMethod casts back
    // to read the name. The list must therefore stay unchanged after construction, or ids already
    // handed out would dangle.
    Engine::jmethodID GetStaticMethodID(Engine::jclass, std::string_view name, std::string_view signature) override {
        const std::string key = std::string(name) + std::string(signature);
        std::lock_guard lock(_mutex);
        for (std::string& method : _methods)
            if (method == key) return &method;
        return nullptr;
    }
    void CallStaticVoidMethod(Engine::jclass, Engine::jmethodID method, std::span<const jvalue> args) override {
        std::lock_guard lock(_mutex);
        // The span doesn't own its values, so they are copied to outlast the call.
        calls.push_back({*static_cast<std::string*>(method), std::vector<jvalue>(args.begin(), args.end()), RenderThread::IsCurrent()});
    }
    Engine::jstring NewStringUTF(std::string_view text) override {
        std::lock_guard lock(_mutex);
        strings.emplace_back(text);
        // The stored string's address plays the part of the Java reference; it holds until the
        // vector next grows.
        return &strings.back();
    }

    std::vector<Call> calls;
    std::vector<std::string> strings;
    int attached = 0, detached = 0;

private:
    bool _hasClass;
    int _class = 0;
    std::vector<std::string> _methods;
    // Taken by the methods that touch the counters, calls, strings or method list, since they may
    // run on different threads.
    std::mutex _mutex;
};

// Captures the log for each test and clears the global Java machine and plug-in callback
// afterwards, so that one test's setup doesn't reach the next.
class AndroidOpenGLTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Log::SetEchoToStderr(false);
        capture = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        // Queued commands must finish while the Java side and the log capture are still in place,
        // so this comes before both are removed.
        RenderThread::Flush();
        Engine::JavaNative::SetVirtualMachine(nullptr);
        SetCallbackPtr(nullptr);
        capture.reset();
        EngineFixture::TearDown();
    }
    // Without an argument a fresh ScriptedJava with both methods is installed. The returned
    // pointer lets the test read what was recorded.
    std::shared_ptr<ScriptedJava> Install(std::shared_ptr<ScriptedJava> java = std::make_shared<ScriptedJava>()) {
        Engine::JavaNative::SetVirtualMachine(java);
        return java;
    }
    std::size_t Warnings() const { return capture->Count(Engine::LogType::Warning); }

    std::unique_ptr<Engine::LogCapture> capture;
};

} // namespace

// The source is a plain 2D texture and the destination a 2D array, so the two targets differ and a
// mix-up of the textures would show.
TEST_F(AndroidOpenGLTest, EachCommandCallsItsJavaMethodWithItsArgumentsOnTheRenderThread) {
    auto java = Install();
    AndroidOpenGL::OnInitialize();
    auto* src = new Engine::RenderTexture(64, 32);
    Engine::RenderTextureDescriptor arrayDescriptor;
    arrayDescriptor.width = 16;
    arrayDescriptor.height = 16;
    arrayDescriptor.dimension = TextureDimension::Tex2DArray;
    arrayDescriptor.volumeDepth = 4;
    auto* dst = new Engine::RenderTexture(arrayDescriptor);

    AndroidOpenGL::Call(ClearColor(Engine::Color(0.1f, 0.2f, 0.3f, 0.4f)));
    // The numbers differ within the source's level and offset, within the destination's and within
    // the size, so two swapped arguments in a group fail the comparison below.
    AndroidOpenGL::Call(CopyImageSubData(src, 1, 2, 3, 0, dst, 0, 4, 5, 6, 8, 9, 1));
    RenderThread::Flush();
    EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u);

    ASSERT_EQ(java->calls.size(), 2u);
    const ScriptedJava::Call& clear = java->calls[0];
    EXPECT_EQ(clear.method, "ClearColor(FFFF)V");
    ASSERT_EQ(clear.args.size(), 4u);
    EXPECT_FLOAT_EQ(clear.args[0].f, 0.1f);
    EXPECT_FLOAT_EQ(clear.args[1].f, 0.2f);
    EXPECT_FLOAT_EQ(clear.args[2].f, 0.3f);
    EXPECT_FLOAT_EQ(clear.args[3].f, 0.4f);
    EXPECT_TRUE(clear.onRenderThread);

    const ScriptedJava::Call& copy = java->calls[1];
    EXPECT_EQ(copy.method, "CopyImageSubData(IIIIIIIIIIIIIII)V");
    std::vector<int32_t> ints;
    // Every parameter in the signature is an I, so i is the union member to read.
    for (const jvalue& v : copy.args) ints.push_back(v.i);
    EXPECT_EQ(ints, (std::vector<int32_t>{static_cast<int32_t>(src->GetNativeTexturePtr()), 3553, 1, 2, 3, 0,
                                          static_cast<int32_t>(dst->GetNativeTexturePtr()), 35866, 0, 4, 5, 6, 8, 9, 1}));
    EXPECT_EQ(java->attached, 2);
    EXPECT_EQ(java->detached, 2) << "attached and detached around each call";
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(AndroidOpenGLTest, CommandsRunInTheOrderQueuedBetweenTheRenderingAroundThem) {
    auto java = Install();
    AndroidOpenGL::OnInitialize();
    auto* before = new Engine::CommandBuffer("Before");
    auto* after = new Engine::CommandBuffer("After");
    Engine::Graphics::ExecuteCommandBuffer(*before);
    // The red channel carries the loop index, which lets the recorded calls reveal their order.
    for (int i = 0; i < 5; ++i) AndroidOpenGL::Call(ClearColor(Engine::Color(static_cast<float>(i), 0, 0, 1)));
    Engine::Graphics::ExecuteCommandBuffer(*after);

    const std::vector<Engine::RenderStreamItem> stream = RenderThread::stream();
    std::vector<int32_t> ids;
    // Two buffers and five events make at least seven items.
    ASSERT_GE(stream.size(), 7u);
    // If a buffer is missing, these starting values can't give the expected difference of 6: zero
    // minus a position is 0 or wraps round to a huge number, and a position minus the stream's
    // size wraps too.
    std::size_t beforeAt = stream.size(), afterAt = 0;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        if (stream[i].kind == Engine::RenderStreamItemKind::PluginEvent) ids.push_back(stream[i].eventId);
        if (stream[i].bufferName == "Before" && stream[i].kind == Engine::RenderStreamItemKind::CommandBuffer) beforeAt = i;
        if (stream[i].bufferName == "After" && stream[i].kind == Engine::RenderStreamItemKind::CommandBuffer) afterAt = i;
    }
    ASSERT_EQ(ids.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t k = i + 1; k < ids.size(); ++k) EXPECT_NE(ids[i], ids[k]) << "distinct ids";
    for (int32_t id : ids) EXPECT_GE(id, 0);
    // With Before at position n, the events take n + 1 to n + 5 and After takes n + 6.
    EXPECT_EQ(afterAt - beforeAt, 6u) << "the five events between the two buffers";

    ASSERT_EQ(java->calls.size(), 5u);
    for (std::size_t i = 0; i < java->calls.size(); ++i) EXPECT_FLOAT_EQ(java->calls[i].args[0].f, static_cast<float>(i));
    before->Release();
    after->Release();
}

TEST_F(AndroidOpenGLTest, ACommandBeforeInitialisationIsDroppedWithAWarning) {
    auto java = Install();
    ASSERT_FALSE(AndroidOpenGL::IsInitialized());
    // Counted first, so that items already in the stream don't matter.
    const int32_t eventsBefore = static_cast<int32_t>(RenderThread::stream().size());
    AndroidOpenGL::Call(ClearColor(Engine::Color(1, 1, 1, 1)));
    EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u);
    EXPECT_EQ(static_cast<int32_t>(RenderThread::stream().size()), eventsBefore) << "no event issued";
    EXPECT_TRUE(capture->Contains(Engine::LogType::Warning, "ClearColor is dropped"));
    EXPECT_EQ(capture->Count(Engine::LogType::Log), 0u);
    EXPECT_TRUE(java->calls.empty());

    // Before the bridge registers, the plug-in's event function has no callback to jump to.
    GetEventFunc()(12345);
    AndroidOpenGL::OnInitialize();
    // This runs directly on the test's thread, so the checks below need no flush.
    AndroidOpenGL::OnPluginEvent(777); // no command of that id: ignored
    EXPECT_TRUE(java->calls.empty());
    // An unknown id is turned away before the thread is attached to Java.
    EXPECT_EQ(java->attached, 0);
}

TEST_F(AndroidOpenGLTest, AMissingClassOrMethodIsNeverCalledAndIsWarnedOf) {
    struct Case {
        const char* name;
        std::shared_ptr<ScriptedJava> java;
        const char* warning;
    };
    // The second Java side does list ClearColor, but with int parameters: name and signature must
    // both match for a method to be found.
    const std::vector<Case> cases{
        {"no class", std::make_shared<ScriptedJava>(false), "com/verrin/opengl/OpenGLWrapper was not found: ClearColor is dropped"},
        {"no method", std::make_shared<ScriptedJava>(true, std::vector<std::string>{"ClearColor(IIII)V"}),
         "no static method ClearColor(FFFF)V"},
    };
    AndroidOpenGL::OnInitialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's warnings, so that each case has to produce its own.
        capture->Clear();
        // The machine is replaced after initialisation, so the test relies on each command using
        // the machine installed at that time, not one remembered from the case before.
        Install(c.java);
        AndroidOpenGL::Call(ClearColor(Engine::Color(1, 0, 0, 1)));
        // Also keeps this case's command from meeting the next case's machine.
        RenderThread::Flush();
        EXPECT_TRUE(c.java->calls.empty());
        EXPECT_TRUE(capture->Contains(Engine::LogType::Warning, c.warning));
        EXPECT_EQ(c.java->detached, 1) << "the thread is detached again";
        EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u) << "the command is gone";
    }
}

// TearDown clears the machine after each test and none is installed here, so the commands find no
// Java side. Three are dropped, yet the warning appears once.
TEST_F(AndroidOpenGLTest, WithoutAJavaSideCommandsAreDroppedWithOneWarning) {
    AndroidOpenGL::OnInitialize();
    for (int i = 0; i < 3; ++i) AndroidOpenGL::Call(ClearColor(Engine::Color(0, 0, 0, 1)));
    RenderThread::Flush();
    EXPECT_EQ(AndroidOpenGL::PendingCount(), 0u);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(capture->Contains(Engine::LogType::Warning, "No Java virtual machine"));
}

TEST_F(AndroidOpenGLTest, TextureTargetsByDimension) {
    struct Case {
        TextureDimension dimension;
        int32_t target;
    };
    // Unknown, None and Any share the 2D target; the other dimensions each have their own.
    for (const Case& c : std::vector<Case>{{TextureDimension::Unknown, 3553},
                                           {TextureDimension::None, 3553},
                                           {TextureDimension::Any, 3553},
                                           {TextureDimension::Tex2D, 3553},
                                           {TextureDimension::Tex3D, 32879},
                                           {TextureDimension::Cube, 34067},
                                           {TextureDimension::Tex2DArray, 35866},
                                           {TextureDimension::CubeArray, 36873}})
        EXPECT_EQ(AndroidOpenGL::GetTextureTargetEnumValue(c.dimension), c.target) << static_cast<int>(c.dimension);
    // A value not in the table above throws instead of falling back to 2D.
    EXPECT_THROW(AndroidOpenGL::GetTextureTargetEnumValue(static_cast<TextureDimension>(7)), Engine::ArgumentOutOfRangeException);
}

TEST_F(AndroidOpenGLTest, ValuesBecomeJniArguments) {
    auto java = Install();
    // j spans all 64 bits of the value, so reading it as 0 shows that nothing was written.
    EXPECT_EQ(J::Value(nullptr).j, 0);
    EXPECT_EQ(J::Value(int32_t{-5}).i, -5);
    EXPECT_EQ(J::Value(true).z, 1);
    EXPECT_EQ(J::Value(int8_t{-3}).b, -3);
    EXPECT_EQ(J::Value(int16_t{-300}).s, -300);
    // This value needs more than 32 bits; narrowed to an int it would read as 0.
    EXPECT_EQ(J::Value(int64_t{1} << 40).j, int64_t{1} << 40);
    EXPECT_FLOAT_EQ(J::Value(2.5f).f, 2.5f);
    EXPECT_DOUBLE_EQ(J::Value(0.125).d, 0.125);
    EXPECT_EQ(J::Value(u'\u00e9').c, 0xe9);
    // uint32_t matches none of the exact-type tests and lands in the general arithmetic branch,
    // which returns with j still 0 and doesn't throw.
    EXPECT_EQ(J::Value(uint32_t{9}).j, 0) << "another primitive: the empty value";
    // Has to stand before the uint8_t conversion below, which logs a warning.
    EXPECT_EQ(Warnings(), 0u);

    // The bits are kept, so 200 reads as 200 - 256 = -56 in a signed byte.
    EXPECT_EQ(J::Value(uint8_t{200}).b, static_cast<int8_t>(200));
    EXPECT_TRUE(capture->Contains(Engine::LogType::Warning,
                                  "Passing Byte arguments to Java methods is obsolete, pass SByte parameters instead"));

    const jvalue text = J::Value(std::string("hello"));
    ASSERT_EQ(java->strings.size(), 1u);
    EXPECT_EQ(text.l, &java->strings.back());
    EXPECT_EQ(java->strings.back(), "hello");

    // A type that matches no branch still compiles; the failure comes at run time, as an
    // exception.
    struct Unknown {};
    try {
        J::Value(Unknown{});
        ADD_FAILURE() << "an unknown type was taken";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("JNI; Unknown argument type '"), std::string::npos) << e.what();
        // The compiler's name for a local type may carry its scope in front, so only the ending is
        // compared.
        EXPECT_NE(std::string(e.what()).find("Unknown'"), std::string::npos) << e.what();
    }
}

} // namespace AndroidOpenGLTests
