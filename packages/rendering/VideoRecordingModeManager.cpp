/*
 * Switches the recording mode by storing its flag and then spawning or despawning the smoothed
 * camera. Flag and camera handle share one engine state, and the handle is what tells a second
 * enable that a camera already exists. A spawn that fails is logged and leaves the flag on, so
 * IsEnabled can be true while SmoothCamera is null.
 */
#include "packages/rendering/VideoRecordingModeManager.h"

#include <exception>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::Rendering {

namespace {
struct VideoRecordingState {
    bool enabled = false;
    Engine::Handle<Engine::SceneObject> smoothCamera;
};
VideoRecordingState& VideoRecordingStatics() { return Engine::EngineState::Get<VideoRecordingState>(Engine::TeardownRank::Services); }

// Templates are kept by file id; the camera is asked for by its root's name.
const Engine::ObjectTemplate* FindTemplateNamed(const std::string& name) {
    // The first match in the order of Ids() wins when several templates share a root name.
    for (const std::string& id : Engine::TemplateLibrary::Ids())
        if (const Engine::ObjectTemplate* found = Engine::TemplateLibrary::Find(id); found != nullptr && found->root().name() == name)
            return found;
    return nullptr;
}

// A camera whose destruction is pending counts as gone, so enabling right after disabling spawns a
// new one instead of keeping one about to vanish.
void EnableCamera() {
    // A second enable keeps the living camera: a new one would leave the first kept across scene loads
    // with nothing left to remove it.
    if (const Engine::SceneObject* living = VideoRecordingStatics().smoothCamera.Get();
        living != nullptr && !living->IsDestroyPending())
        return;
    const Engine::ObjectTemplate* found = FindTemplateNamed(VideoRecordingModeManager::SmoothCameraTemplate);
    if (found == nullptr) {
        Engine::Log::Warning(std::string("No template named '") + VideoRecordingModeManager::SmoothCameraTemplate + "' for the recording camera");
        return;
    }
    Engine::SceneObject* camera = nullptr;
    try {
        camera = Scene::PoolManager::SpawnWithoutPool(&found->root(), nullptr);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("The recording camera could not be spawned: ") + e.what());
        return;
    }
    // Stored before the null check, so a spawn that returns nothing also clears the old handle.
    VideoRecordingStatics().smoothCamera = camera;
    if (camera == nullptr) return;
    camera->SurviveSceneLoads();
    // The position and rotation saved in the template are overwritten here; its scale is left
    // alone.
    camera->transform().SetLocalPosition(Engine::Vector3{});
    camera->transform().SetLocalRotation(Engine::Quaternion::identity());
}

void DisableCamera() {
    Engine::SceneObject* camera = VideoRecordingStatics().smoothCamera.Get();
    // The pointer is taken first and the handle cleared before the despawn, so code that runs
    // during the despawn finds no recording camera. Disabling twice does nothing the second time.
    VideoRecordingStatics().smoothCamera = nullptr;
    if (camera != nullptr) Scene::PoolManager::Despawn(camera, true);
}
} // namespace

bool VideoRecordingModeManager::IsEnabled() noexcept { return VideoRecordingStatics().enabled; }

void VideoRecordingModeManager::SetCamera(bool enable) {
    VideoRecordingStatics().enabled = enable;
    if (enable)
        EnableCamera();
    else
        DisableCamera();
}

Engine::SceneObject* VideoRecordingModeManager::SmoothCamera() noexcept { return VideoRecordingStatics().smoothCamera.Get(); }

} // namespace Verrin::Rendering
