#pragma once
// A per-renderer shader clock: "_ResetTime" counts scaled frame time while the renderer is on screen and
// starts again from zero the next time it comes into view, so a shader can play an intro each time the
// object is seen. Advanced before each render of a camera tagged "MainCamera" (the handler is attached
// after the first scene load; the runner registers the hook). Enabled components are listed in enable
// order, each knowing its slot; a disable swaps the last one into the freed slot. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {
class Camera;
}

namespace Verrin::Rendering {

class ResetShaderTime : public Engine::SceneComponent {
public:
    static void RegisterLoadTimeHooks();
    // The enabled components, by slot.
    static const std::vector<Engine::Handle<ResetShaderTime>>& Instances();
    // The before-render step; the hook calls it for every camera.
    static void OnBeforeCameraRender(Engine::Camera& camera);

    float TimeMultiplier() const noexcept { return _timeMultiplier; }
    void SetTimeMultiplier(float value) noexcept { _timeMultiplier = value; }
    float Time() const noexcept { return _time; }
    int Index() const noexcept { return _index; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _time = 0.0f;
    int _index = -1;
    Engine::Handle<Engine::Renderer> _renderer;
    float _timeMultiplier = 1.0f;
};

} // namespace Verrin::Rendering
