#include "engine/render/JavaNative.h"

namespace Engine {

// Headless: no Java virtual machine, so every entry answers "absent" and nothing is ever called.
bool JavaNative::available() noexcept { return false; }
int32_t JavaNative::AttachCurrentThread() noexcept { return kAbsent; }
int32_t JavaNative::DetachCurrentThread() noexcept { return kAbsent; }
jclass JavaNative::FindClass(std::string_view) noexcept { return nullptr; }
jmethodID JavaNative::GetStaticMethodID(jclass, std::string_view, std::string_view) noexcept { return nullptr; }

// Even with a virtual machine, a null class or method would never be called.
bool JavaNative::CallStaticVoidMethod(jclass, jmethodID, std::span<const jvalue>) noexcept { return false; }

jstring JavaNative::NewStringUTF(std::string_view) noexcept { return nullptr; }
jarray JavaNative::ToIntArray(std::span<const int32_t>) noexcept { return nullptr; }
jarray JavaNative::ToFloatArray(std::span<const float>) noexcept { return nullptr; }
jarray JavaNative::ToObjectArray(std::span<const jobject>) noexcept { return nullptr; }
jobject JavaRunnable::ToJava() const noexcept { return nullptr; }

} // namespace Engine
