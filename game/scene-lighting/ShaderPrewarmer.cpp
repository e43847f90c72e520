/*
 * Runs the warm-up as nested routines: PreWarmShaders sets the keywords and the camera, and yields
 * to Spin for each turn. The done flag lives in engine state, not in the component, so it outlasts
 * the object that set it.
 */
#include "game/scene-lighting/ShaderPrewarmer.h"

#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::WildWeave::Rendering {

namespace {
// Engine state, so a reset engine (a new run in tests) prewarms again.
struct PrewarmState {
    bool done = false;
};
PrewarmState& State() { return Engine::EngineState::Get<PrewarmState>(Engine::TeardownRank::Services); }

void SetCameraActive(const Engine::Handle<Engine::Camera>& camera, bool active) {
    if (camera) camera->sceneObject().SetActive(active);
}
} // namespace

bool ShaderPrewarmer::HasPreWarmedShaders() { return State().done; }

void ShaderPrewarmer::Start() {
    if (State().done) {
        Engine::Object::Destroy(&sceneObject());
        return;
    }
    StartRoutine(PreWarmShaders());
}

Engine::Routine ShaderPrewarmer::Spin() {
    // At 0.05 s a frame the yaw goes 60, 120 and so on to 360 degrees in six frames. A zero delta
    // leaves the timer where it is, so the loop keeps yielding without turning.
    float timer = 0.0f;
    while (timer < TurnTime) {
        timer += Engine::Time::deltaTime();
        transform().SetRotation(Engine::Quaternion::Euler(0.0f, timer / TurnTime * 360.0f, 0.0f));
        co_yield nullptr;
    }
}

Engine::Routine ShaderPrewarmer::PreWarmShaders() {
    co_yield Engine::WaitForSeconds{0.2f};
    SetCameraActive(_PreWarmCamera, true);
    Engine::Shader::EnableKeyword(StereoKeyword);
    co_yield Spin();
    Engine::Shader::EnableKeyword(SightKeyword);
    co_yield Spin();
    Engine::Shader::DisableKeyword(SightKeyword);
    Engine::Shader::DisableKeyword(StereoKeyword);
    SetCameraActive(_PreWarmCamera, false);
    // Set only after both turns, so an object destroyed halfway leaves the work to the next
    // instance.
    State().done = true;
    Engine::Object::Destroy(&sceneObject());
}

Engine::Routine PrewarmShaders::TryPrewarmShaders() { co_return; }

} // namespace Verrin::WildWeave::Rendering
