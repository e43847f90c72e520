/*
 * Looks the camera up in Awake, and again on enabling if it is still missing, then pairs AddCamera
 * with RemoveCamera, so that a disabled component gives its camera's index back to the system.
 */
#include "game/dungeon/culling/CullingCamera.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

void CullingCamera::InjectMembers(Engine::DI::Injector& in) { in.Optional(_rendererCullingSystem); }

void CullingCamera::Awake() { _camera = sceneObject().GetComponent<Engine::Camera>(); }

void CullingCamera::OnEnable() {
    if (!_camera) _camera = sceneObject().GetComponent<Engine::Camera>();
    if (Engine::Camera* camera = _camera.Get(); camera != nullptr && _rendererCullingSystem) _rendererCullingSystem->AddCamera(*camera);
}

void CullingCamera::OnDisable() {
    if (Engine::Camera* camera = _camera.Get(); camera != nullptr && _rendererCullingSystem)
        _rendererCullingSystem->RemoveCamera(*camera);
}

} // namespace WildWeave
