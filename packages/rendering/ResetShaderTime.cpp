/*
 * Runs the shader clocks of the enabled components from one camera callback. Awake caches the
 * renderer, OnEnable and OnDisable keep the shared instance list, and the callback walks that
 * list, advances or resets each clock and writes it to the renderer's property block. The list and
 * the scratch block live in engine state, so they are shared by all components.
 */
#include "packages/rendering/ResetShaderTime.h"

#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Rendering {

namespace {

struct ResetShaderTimeState {
    ResetShaderTimeState() { instances.reserve(128); }
    std::vector<Engine::Handle<ResetShaderTime>> instances;
    Engine::MaterialPropertyBlock block;
};

ResetShaderTimeState& State() { return Engine::EngineState::Get<ResetShaderTimeState>(Engine::TeardownRank::LiveObjects); }

void AttachHandler() {
    // Removing the handler before adding it keeps it attached once if the hook runs again;
    // attached twice, it would advance the clocks twice per render.
    const auto handler = Engine::Delegate<void(Engine::Camera&)>::From(&ResetShaderTime::OnBeforeCameraRender);
    Engine::Camera::onPreRender().Remove(handler);
    Engine::Camera::onPreRender().Add(handler);
}

} // namespace

void ResetShaderTime::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "Verrin.Rendering.ResetShaderTime", &AttachHandler);
}

const std::vector<Engine::Handle<ResetShaderTime>>& ResetShaderTime::Instances() { return State().instances; }

void ResetShaderTime::OnBeforeCameraRender(Engine::Camera& camera) {
    if (!camera.sceneObject().CompareTag("MainCamera")) return;
    static const int resetTimeId = Engine::Shader::PropertyToID("_ResetTime");
    ResetShaderTimeState& state = State();
    const float delta = Engine::Time::deltaTime();
    for (const Engine::Handle<ResetShaderTime>& entry : state.instances) {
        ResetShaderTime* component = entry.Get();
        if (component == nullptr) continue;
        Engine::Renderer* renderer = component->_renderer.Get();
        if (renderer == nullptr || !renderer->isVisible()) {
            // Nothing is written to the block here: the shader gets a new value after the renderer
            // is visible again, counted up from zero.
            component->_time = 0.0f;
            continue;
        }
        component->_time += delta * component->_timeMultiplier;
        // The renderer's current block is read first and written back with one value changed, so
        // its other properties are kept. The scratch block is refilled for each renderer.
        renderer->GetPropertyBlock(state.block);
        state.block.SetFloat(resetTimeId, component->_time);
        renderer->SetPropertyBlock(state.block);
    }
}

void ResetShaderTime::Awake() { _renderer = sceneObject().GetComponent<Engine::Renderer>(); }

void ResetShaderTime::OnEnable() {
    std::vector<Engine::Handle<ResetShaderTime>>& instances = State().instances;
    _index = static_cast<int>(instances.size());
    instances.emplace_back(this);
}

void ResetShaderTime::OnDisable() {
    std::vector<Engine::Handle<ResetShaderTime>>& instances = State().instances;
    // Also covers a component that holds no slot, whose index is -1.
    if (_index < 0 || _index >= static_cast<int>(instances.size())) return;
    // Removal takes constant time: with A, B, C, D listed, disabling B moves D into slot 1 and
    // sets D's index to 1.
    instances[static_cast<std::size_t>(_index)] = instances.back();
    instances.pop_back();
    // When the removed entry was the last one, the new size equals _index and there is no moved
    // entry to correct.
    if (static_cast<int>(instances.size()) != _index)
        if (ResetShaderTime* moved = instances[static_cast<std::size_t>(_index)].Get()) moved->_index = _index;
    _index = -1;
}

} // namespace Verrin::Rendering
