#pragma once
// The render-thread graphics bridge: graphics calls the engine does not offer, carried out by the
// application's Java class "com/verrin/opengl/OpenGLWrapper" on the render thread, which owns the
// graphics context.
//
// Call (main thread) makes the command's arguments, draws an event id no pending command holds from a
// generator seeded 555195, keeps the command under it and issues a plugin event with that id into the
// render thread's stream (GL::IssuePluginEvent), so it runs after the rendering issued before it and
// before the rendering issued after it. On the render thread the native plug-in's event function hands
// the id to OnPluginEvent, which takes the command out (an id with none is ignored), attaches the thread
// to the Java virtual machine, finds the class and the static method named after the command with its
// signature, calls it and detaches. Each command runs at most once.
//
// Refusals, each a warning and the command dropped: a Call before OnInitialize has obtained the event
// function (nothing is queued), a missing class or method (nothing is called). Without a Java virtual
// machine (this machine) every command is dropped with one warning for the run. An id taken meanwhile
// is "Failed to add command!" (information) and drops the command.
//
// OnInitialize is a load-time hook after the first scene load: it obtains the event function and
// registers OnPluginEvent with the plug-in (GetEventFunc, SetCallbackPtr in
// packages/native-render-events). The pending table is process-wide, as the plug-in's callback is: the
// render thread reaches it without the engine's state. Main thread except OnPluginEvent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/render/JavaNative.h"
#include "engine/render/RenderTexture.h"
#include "packages/android-opengl/IGLCommand.h"

namespace Verrin::Rendering {

class AndroidOpenGL {
public:
    AndroidOpenGL() = delete;

    static constexpr const char* JavaClassName = "com/verrin/opengl/OpenGLWrapper";
    static constexpr int32_t RandomSeed = 555195;

    struct PendingCommand {
        std::string CommandName;
        std::vector<Engine::jvalue> Parameters;
        std::string Signature;
    };
    using RenderPluginEvent = void (*)(int32_t eventId);

    template <class TCommand>
    static void Call(const TCommand& command) {
        static_assert(std::is_base_of_v<IGLCommand, TCommand>, "a graphics command implements IGLCommand");
        const IGLCommand& glCommand = command;
        Queue(TCommand::Name, glCommand.CreateArgumentArray(), glCommand.MethodSignature());
    }

    // Render thread: runs the command of that id.
    static void OnPluginEvent(int32_t eventId);
    static void OnInitialize();
    static void RegisterLoadTimeHooks();
    // The native plug-in's two entry points.
    static RenderPluginEvent GetEventFunc();
    static void SetCallbackPtr(RenderPluginEvent callback);

    // The OpenGL ES target of a texture dimension: 2D 3553 (also unknown, none and any), 3D 32879, cube
    // 34067, 2D array 35866, cube array 36873; ArgumentOutOfRangeException for any other value.
    static int32_t GetTextureTargetEnumValue(Engine::TextureDimension dimension);
    static int32_t GetTextureTargetEnumValue(const Engine::RenderTexture& texture);

    // Whether OnInitialize has obtained the event function in this run; the commands waiting for the
    // render thread.
    static bool IsInitialized();
    static std::size_t PendingCount();

private:
    static void Queue(std::string name, std::vector<Engine::jvalue> parameters, std::string signature);
};

} // namespace Verrin::Rendering
