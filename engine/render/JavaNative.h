#pragma once
// The engine's door to the application's Java virtual machine through the Java Native Interface (JNI):
// attaching a thread, finding a class and a static method, calling a static void method with argument
// values, and the wrappers of Java classes, objects and runnables whose raw references argument
// conversion hands on. A graphics bridge calls it from the render thread.
//
// No Java platform exists here: this is its headless stand-in, and until a virtual machine is installed
// every call reports that it is absent (available() false, attach and detach return kAbsent, lookups and
// new references return null, a call is never made and returns false), so callers take their fallback.
// Tests (and a platform layer) install one with SetVirtualMachine, which then answers every entry. A
// call whose class or method is null is never made on any platform.
//
// Thread: any (a real virtual machine needs the calling thread attached around its calls).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine {

using jobject = void*;
using jclass = void*;
using jstring = void*;
using jarray = void*;
using jmethodID = void*;

// One JNI argument value: the field the method's signature names is the one read.
union jvalue {
    uint8_t z;
    int8_t b;
    uint16_t c;
    int16_t s;
    int32_t i;
    int64_t j;
    float f;
    double d;
    jobject l;
};

// What a Java virtual machine answers; every entry may be called from any thread.
class IJavaVirtualMachine {
public:
    virtual ~IJavaVirtualMachine() = default;
    virtual int32_t AttachCurrentThread() = 0;
    virtual int32_t DetachCurrentThread() = 0;
    virtual jclass FindClass(std::string_view name) = 0;
    virtual jmethodID GetStaticMethodID(jclass type, std::string_view name, std::string_view signature) = 0;
    // Only ever called with a non-null class and method.
    virtual void CallStaticVoidMethod(jclass type, jmethodID method, std::span<const jvalue> args) = 0;
    virtual jstring NewStringUTF(std::string_view) { return nullptr; }
    virtual jarray ToIntArray(std::span<const int32_t>) { return nullptr; }
    virtual jarray ToFloatArray(std::span<const float>) { return nullptr; }
    virtual jarray ToObjectArray(std::span<const jobject>) { return nullptr; }
};

class JavaNative {
public:
    // The machine every entry goes to from now on; null: none (the default).
    static void SetVirtualMachine(std::shared_ptr<IJavaVirtualMachine> machine);

    static constexpr int32_t kOk = 0;
    // What attach and detach return without a virtual machine (JNI's "detached" code).
    static constexpr int32_t kAbsent = -2;

    // Whether a Java virtual machine is there to call.
    static bool available() noexcept;
    static int32_t AttachCurrentThread() noexcept;
    static int32_t DetachCurrentThread() noexcept;
    // "pkg/sub/Name" form; null when there is no such class (always, here).
    static jclass FindClass(std::string_view name) noexcept;
    // Null when the class has no static method of that name and signature (always, here).
    static jmethodID GetStaticMethodID(jclass type, std::string_view name, std::string_view signature) noexcept;
    // Calls the static void method with `args` in the order of its parameters; false when nothing was
    // called (no virtual machine, a null class or method).
    static bool CallStaticVoidMethod(jclass type, jmethodID method, std::span<const jvalue> args) noexcept;
    // New Java values made from C++ ones; null without a virtual machine.
    static jstring NewStringUTF(std::string_view text) noexcept;
    static jarray ToIntArray(std::span<const int32_t> values) noexcept;
    static jarray ToFloatArray(std::span<const float> values) noexcept;
    static jarray ToObjectArray(std::span<const jobject> values) noexcept;
};

// A Java class found by name; its raw reference is null when it was not found.
class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)), _raw(JavaNative::FindClass(_name)) {}
    const std::string& name() const noexcept { return _name; }
    jclass GetRawClass() const noexcept { return _raw; }

private:
    std::string _name;
    jclass _raw;
};

// A Java object made from a class name; its raw reference is null when it could not be made.
class JavaObject {
public:
    explicit JavaObject(std::string className) : _className(std::move(className)) {}
    const std::string& className() const noexcept { return _className; }
    jobject GetRawObject() const noexcept { return _raw; }

private:
    std::string _className;
    jobject _raw = nullptr;
};

// C++ code that Java may run as a runnable; converted to a Java runnable (null here) when passed.
class JavaRunnable {
public:
    explicit JavaRunnable(Action run) : _run(std::move(run)) {}
    const Action& run() const noexcept { return _run; }
    jobject ToJava() const noexcept;

private:
    Action _run;
};

} // namespace Engine
