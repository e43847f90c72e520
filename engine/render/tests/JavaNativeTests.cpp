#include <gtest/gtest.h>

#include <cstdint>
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
    const JavaRunnable runnable(Action::FromLambda(&ran, [&ran] { ++ran; }));
    EXPECT_EQ(runnable.ToJava(), nullptr);
    EXPECT_EQ(ran, 0);
}

} // namespace

} // namespace JavaNativeTests
