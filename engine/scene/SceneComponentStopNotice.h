#pragma once
// A module that calls scene components from a thread of its own (the audio thread's filters) plugs in
// here. The notice runs on the main thread each time a scene component stops being active and enabled,
// before its OnDisable, and so also on the way to its destruction: there the module stops calling the
// component and waits out a call still running. One module plugs in; null unplugs.
namespace Engine {

class SceneComponent;

using SceneComponentStopNotice = void (*)(SceneComponent& component) noexcept;

void SetSceneComponentStopNotice(SceneComponentStopNotice notice) noexcept;

} // namespace Engine
