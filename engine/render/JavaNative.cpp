/*
 * Forwards each JNI entry to the installed virtual machine, or answers with a fallback when there
 * is none. An entry first copies the shared pointer under the lock and then calls through the copy
 * with the lock released. The copy keeps the machine alive for the length of the call, so
 * SetVirtualMachine may replace it meanwhile; a call already under way finishes on the old one.
 */
#include "engine/render/JavaNative.h"

#include <mutex>

namespace Engine {

namespace {

// Process-wide, like the virtual machine it stands for: the render thread reaches it too.
struct Machine {
    std::mutex mutex;
    std::shared_ptr<IJavaVirtualMachine> machine;
};
Machine& M() {
    // Never deleted, so a thread still running while the process exits does not find the mutex
    // destroyed.
    static Machine* machine = new Machine();
    return *machine;
}
std::shared_ptr<IJavaVirtualMachine> Current() {
    std::lock_guard lock(M().mutex);
    return M().machine;
}

} // namespace

void JavaNative::SetVirtualMachine(std::shared_ptr<IJavaVirtualMachine> machine) {
    std::lock_guard lock(M().mutex);
    M().machine = std::move(machine);
}

bool JavaNative::available() noexcept { return Current() != nullptr; }

int32_t JavaNative::AttachCurrentThread() noexcept {
    const auto vm = Current();
    return vm == nullptr ? kAbsent : vm->AttachCurrentThread();
}

int32_t JavaNative::DetachCurrentThread() noexcept {
    const auto vm = Current();
    return vm == nullptr ? kAbsent : vm->DetachCurrentThread();
}

jclass JavaNative::FindClass(std::string_view name) noexcept {
    const auto vm = Current();
    return vm == nullptr ? nullptr : vm->FindClass(name);
}

jmethodID JavaNative::GetStaticMethodID(jclass type, std::string_view name, std::string_view signature) noexcept {
    const auto vm = Current();
    // A failed lookup passes down the chain: a null class gives a null method here, and
    // CallStaticVoidMethod then returns false, so a caller can test the last result alone.
    return vm == nullptr || type == nullptr ? nullptr : vm->GetStaticMethodID(type, name, signature);
}

bool JavaNative::CallStaticVoidMethod(jclass type, jmethodID method, std::span<const jvalue> args) noexcept {
    const auto vm = Current();
    if (vm == nullptr || type == nullptr || method == nullptr) return false;
    vm->CallStaticVoidMethod(type, method, args);
    // Says that the call was handed to the machine, not how the Java method fared.
    return true;
}

jstring JavaNative::NewStringUTF(std::string_view text) noexcept {
    const auto vm = Current();
    return vm == nullptr ? nullptr : vm->NewStringUTF(text);
}
jarray JavaNative::ToIntArray(std::span<const int32_t> values) noexcept {
    const auto vm = Current();
    return vm == nullptr ? nullptr : vm->ToIntArray(values);
}
jarray JavaNative::ToFloatArray(std::span<const float> values) noexcept {
    const auto vm = Current();
    return vm == nullptr ? nullptr : vm->ToFloatArray(values);
}
jarray JavaNative::ToObjectArray(std::span<const jobject> values) noexcept {
    const auto vm = Current();
    return vm == nullptr ? nullptr : vm->ToObjectArray(values);
}
jobject JavaRunnable::ToJava() const noexcept { return nullptr; }

} // namespace Engine
