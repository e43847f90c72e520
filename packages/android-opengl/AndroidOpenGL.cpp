/*
 * Carries calls of static Java methods from the main thread to the render thread, passing only a
 * number between them. Queue stores the command in a shared table under a random id and issues a
 * plug-in event with that id; OnPluginEvent later takes the command out and calls the method by
 * name and signature. OnInitialize has to run first, since Queue drops commands until an event
 * function is known. The event function and the generator belong to the engine's state for the
 * run, while the table lives as long as the process.
 */
#include "packages/android-opengl/AndroidOpenGL.h"

#include <atomic>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/camera/GL.h"
#include "engine/core/ConcurrentMap.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/native-render-events/NativeRenderEvents.h"

namespace Verrin::Rendering {

namespace {

// Main-thread state of one run.
struct BridgeState {
    // Null until OnInitialize succeeds, and so also the flag that Queue and IsInitialized test.
    AndroidOpenGL::RenderPluginEvent eventPtr = nullptr;
    Engine::RandomGenerator random{AndroidOpenGL::RandomSeed};
};
BridgeState& State() { return Engine::EngineState::Get<BridgeState>(Engine::TeardownRank::Services); }

// The map is allocated once and never deleted, so a late event on the render thread still finds it
// while the process shuts down.
Engine::ConcurrentMap<int32_t, AndroidOpenGL::PendingCommand>& PendingCommands() {
    static auto* pending = new Engine::ConcurrentMap<int32_t, AndroidOpenGL::PendingCommand>();
    return *pending;
}

// Atomic because it is set in the plug-in callback, away from the main thread.
std::atomic<bool> absentReported{false};

} // namespace

void AndroidOpenGL::Queue(std::string name, std::vector<Engine::jvalue> parameters, std::string signature) {
    BridgeState& state = State();
    if (state.eventPtr == nullptr) {
        Engine::Log::Warning("The graphics bridge is not initialised yet: " + name + " is dropped.");
        return;
    }
    auto& pending = PendingCommands();
    // An id only has to differ from those still waiting; once its command is taken out it may be
    // drawn again.
    int32_t id = state.random.NextInt();
    while (pending.ContainsKey(id)) id = state.random.NextInt();
    if (!pending.TryAdd(id, PendingCommand{std::move(name), std::move(parameters), std::move(signature)})) {
        Engine::Log::Info("Failed to add command!");
        return;
    }
    // Issued only after the command is in the table, as the render thread could otherwise look up
    // the id too early and ignore it.
    Engine::GL::IssuePluginEvent(state.eventPtr, id);
}

void AndroidOpenGL::OnPluginEvent(int32_t eventId) {
    PendingCommand command;
    // Removing the command first claims it for this call and keeps the table from filling up when
    // the call is dropped further down.
    if (!PendingCommands().TryRemove(eventId, command)) return;
    if (Engine::JavaNative::AttachCurrentThread() != Engine::JavaNative::kOk) {
        // No Java side to call: the graphics calls are skipped, and said so once.
        if (!absentReported.exchange(true))
            Engine::Log::Warning("No Java virtual machine: the graphics bridge drops its commands (first: " +
                                 command.CommandName + ").");
        return;
    }
    const Engine::jclass type = Engine::JavaNative::FindClass(JavaClassName);
    const Engine::jmethodID method =
        type == nullptr ? nullptr : Engine::JavaNative::GetStaticMethodID(type, command.CommandName, command.Signature);
    if (type == nullptr)
        Engine::Log::Warning(std::string("The Java class ") + JavaClassName + " was not found: " + command.CommandName +
                             " is dropped.");
    else if (method == nullptr)
        Engine::Log::Warning("The Java class has no static method " + command.CommandName + command.Signature + ": it is dropped.");
    else
        Engine::JavaNative::CallStaticVoidMethod(type, method, command.Parameters);
    // All three outcomes above end here, so each successful attach is matched by a detach.
    Engine::JavaNative::DetachCurrentThread();
}

void AndroidOpenGL::OnInitialize() {
    RenderPluginEvent eventPtr = GetEventFunc();
    if (eventPtr == nullptr) {
        Engine::Log::Warning("The native render plug-in gave no event function: the graphics bridge stays off.");
        return;
    }
    // Registered before the event function is kept, so no event issued can reach an empty callback.
    SetCallbackPtr(&AndroidOpenGL::OnPluginEvent);
    State().eventPtr = eventPtr;
}

void AndroidOpenGL::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "Verrin.Rendering.AndroidOpenGL", &AndroidOpenGL::OnInitialize);
}

// The leading colons select the plug-in's global function; without them the method would call
// itself without end. The same holds for SetCallbackPtr below.
AndroidOpenGL::RenderPluginEvent AndroidOpenGL::GetEventFunc() { return ::GetEventFunc(); }
void AndroidOpenGL::SetCallbackPtr(RenderPluginEvent callback) { ::SetCallbackPtr(callback); }

int32_t AndroidOpenGL::GetTextureTargetEnumValue(Engine::TextureDimension dimension) {
    switch (dimension) {
    case Engine::TextureDimension::Unknown:
    case Engine::TextureDimension::None:
    case Engine::TextureDimension::Any:
    case Engine::TextureDimension::Tex2D: return 3553;
    case Engine::TextureDimension::Tex3D: return 32879;
    case Engine::TextureDimension::Cube: return 34067;
    case Engine::TextureDimension::Tex2DArray: return 35866;
    case Engine::TextureDimension::CubeArray: return 36873;
    }
    // The switch has no default, so a value outside the listed dimensions, such as one cast from
    // an integer, ends up here.
    throw Engine::ArgumentOutOfRangeException("dimension", "No OpenGL ES texture target for the texture dimension " +
                                                               std::to_string(static_cast<int32_t>(dimension)) + ".");
}

int32_t AndroidOpenGL::GetTextureTargetEnumValue(const Engine::RenderTexture& texture) {
    return GetTextureTargetEnumValue(texture.descriptor().dimension);
}

bool AndroidOpenGL::IsInitialized() { return State().eventPtr != nullptr; }
// A momentary count: the render thread may take commands out while the caller is still reading it.
std::size_t AndroidOpenGL::PendingCount() { return PendingCommands().Count(); }

} // namespace Verrin::Rendering
