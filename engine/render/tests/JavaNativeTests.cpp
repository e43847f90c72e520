/*
 * Checks the static JavaNative entries in two states: with no virtual machine installed, and with
 * a small fake one. Without a machine, attaching and detaching answer kAbsent, lookups and
 * conversions give null, and a void call returns false. With one installed through
 * SetVirtualMachine, calls reach it unless their class or method is null. The installed machine is
 * state the two tests share, so the second uninstalls its own before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/JavaNative.h"

namespace JavaNativeTests {

using namespace Engine;

namespace {

TEST(JavaNativeTest, WithoutAVirtualMachineEveryEntryReportsItAbsentAndNothingIsCalled) {
    EXPECT_FALSE(JavaNative::available());
    EXPECT_EQ(JavaNative::AttachCurrentThread(), JavaNative::kAbsent);
    EXPECT_EQ(JavaNative::DetachCurrentThread(), JavaNative::kAbsent);
    const jclass type = JavaNative::FindClass("com/verrin/opengl/OpenGLWrapper");
    EXPECT_EQ(type, nullptr);
    // The null class is passed straight on, as by a caller who checks nothing, and the chain still
    // ends in a plain false.
    const jmethodID method = JavaNative::GetStaticMethodID(type, "ClearColor", "(FFFF)V");
    EXPECT_EQ(method, nullptr);
    std::vector<jvalue> args(4);
    for (std::size_t i = 0; i < args.size(); ++i) args[i].f = 0.25f * static_cast<float>(i);
    EXPECT_FALSE(JavaNative::CallStaticVoidMethod(type, method, args));

    const int32_t ints[] = {1, 2};
    const float floats[] = {1.0f};
    EXPECT_EQ(JavaNative::NewStringUTF("text"), nullptr);
    EXPECT_EQ(JavaNative::ToIntArray(ints), nullptr);
    EXPECT_EQ(JavaNative::ToFloatArray(floats), nullptr);
    EXPECT_EQ(JavaNative::ToObjectArray({}), nullptr);

    const JavaClass wrapper("com/verrin/opengl/OpenGLWrapper");
    EXPECT_EQ(wrapper.GetRawClass(), nullptr);
    EXPECT_EQ(wrapper.name(), "com/verrin/opengl/OpenGLWrapper");
    EXPECT_EQ(JavaObject("java/lang/Object").GetRawObject(), nullptr);
    int ran = 0;
    // Neither building the runnable nor asking for its Java side may run the lambda, so the
    // counter stays at 0.
    const JavaRunnable runnable(Action::FromLambda(&ran, [&ran] { ++ran; }));
    EXPECT_EQ(runnable.ToJava(), nullptr);
    EXPECT_EQ(ran, 0);
}

// A machine with one class holding one static method; it counts what it is asked.
class OneMethodMachine final : public IJavaVirtualMachine {
public:
    int32_t AttachCurrentThread() override { return ++attached, JavaNative::kOk; }
    int32_t DetachCurrentThread() override { return ++detached, JavaNative::kOk; }
    jclass FindClass(std::string_view name) override { return name == "pkg/Tool" ? &type : nullptr; }
    // Handles are the addresses of the machine's own ints: non-null, distinct, and valid only
    // while the machine lives. Name and signature must both match.
    jmethodID GetStaticMethodID(jclass, std::string_view name, std::string_view signature) override {
        return name == "Run" && signature == "(I)V" ? &method : nullptr;
    }
    // Records the first argument, or -1 for an empty list, so a call that should have been held
    // back leaves a trace.
    void CallStaticVoidMethod(jclass, jmethodID, std::span<const jvalue> args) override {
        calls.push_back(args.empty() ? -1 : args[0].i);
    }
    int type = 0, method = 0, attached = 0, detached = 0;
    std::vector<int32_t> calls;
};

TEST(JavaNativeTest, AnInstalledMachineAnswersEveryEntryAndANullLookupIsNeverCalled) {
    auto machine = std::make_shared<OneMethodMachine>();
    JavaNative::SetVirtualMachine(machine);
    EXPECT_TRUE(JavaNative::available());
    EXPECT_EQ(JavaNative::AttachCurrentThread(), JavaNative::kOk);
    const jclass type = JavaNative::FindClass("pkg/Tool");
    ASSERT_NE(type, nullptr);
    const jmethodID method = JavaNative::GetStaticMethodID(type, "Run", "(I)V");
    ASSERT_NE(method, nullptr);
    jvalue arg{};
    arg.i = 7;
    EXPECT_TRUE(JavaNative::CallStaticVoidMethod(type, method, std::span<const jvalue>(&arg, 1)));
    EXPECT_EQ(JavaNative::GetStaticMethodID(nullptr, "Run", "(I)V"), nullptr);
    EXPECT_FALSE(JavaNative::CallStaticVoidMethod(JavaNative::FindClass("pkg/Missing"), method, {}));
    EXPECT_FALSE(JavaNative::CallStaticVoidMethod(type, JavaNative::GetStaticMethodID(type, "Run", "(F)V"), {}));
    EXPECT_EQ(JavaNative::DetachCurrentThread(), JavaNative::kOk);
    // The two refused calls passed no arguments and would each have added -1; only the 7 may be
    // here.
    EXPECT_EQ(machine->calls, std::vector<int32_t>{7});
    EXPECT_EQ(machine->attached, 1);
    EXPECT_EQ(machine->detached, 1);

    // The machine stays installed until replaced, and the test above relies on there being none.
    JavaNative::SetVirtualMachine(nullptr);
    EXPECT_FALSE(JavaNative::available());
    EXPECT_EQ(JavaNative::AttachCurrentThread(), JavaNative::kAbsent);
}

} // namespace

} // namespace JavaNativeTests
