/*
 * Draws the worn occlusion mesh for the camera on the same object, once per before-render step
 * while enabled. OnBeforeRender looks up the chain from user entity to component to asset to mesh
 * afresh each time and gives up quietly at the first missing link. No worn state is cached, so
 * putting a wearable on or taking it off needs no notification here.
 */
#include "game/eye-overlays/WearableOcclusionMesh.h"

#include "engine/base/Delegate.h"
#include "engine/camera/Graphics.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/eye-overlays/WearableOcclusionComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {

namespace {

struct ShaderIds {
    int scaleMultiplier = Engine::Shader::PropertyToID("_ScaleMultiplier");
    int distanceFromCamera = Engine::Shader::PropertyToID("_DistanceFromCamera");
    int cameraForward = Engine::Shader::PropertyToID("_CameraForward");
    int cameraPosition = Engine::Shader::PropertyToID("_CameraPosition");
};

const ShaderIds& Ids() {
    static const ShaderIds ids;
    return ids;
}

// Used for the camera position as well as its forward, so w is 0 in both and only x, y and z carry
// data.
Engine::Vector4 Direction(Engine::Vector3 v) { return Engine::Vector4(v.x, v.y, v.z, 0.0f); }

} // namespace

WearableOcclusionMesh::WearableOcclusionMesh() {
    // Runs once, on the first construction. _camera is not copied because a copy finds the camera
    // of its own object in Awake; _userEntities is shared, so a copy works without being injected
    // again.
    static const bool registered = (Engine::ComponentTypes::Register<WearableOcclusionMesh>(
                                        +[](const WearableOcclusionMesh& from, WearableOcclusionMesh& to) {
                                            to._material = from._material;
                                            to._userEntities = from._userEntities;
                                        }),
                                    true);
    (void)registered;
}

// Optional, so the pointer may stay null; OnBeforeRender checks for that.
void WearableOcclusionMesh::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userEntities); }

void WearableOcclusionMesh::Awake() { _camera = sceneObject().GetComponent<Engine::Camera>(); }

void WearableOcclusionMesh::OnEnable() {
    // _joined keeps one hook entry per instance, and so one draw per step.
    if (_joined) return;
    Engine::Camera::onBeforeRender().Add(Engine::Action::From<&WearableOcclusionMesh::OnBeforeRender>(this));
    _joined = true;
}

void WearableOcclusionMesh::OnDisable() {
    if (!_joined) return;
    Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&WearableOcclusionMesh::OnBeforeRender>(this));
    _joined = false;
}

void WearableOcclusionMesh::OnBeforeRender() {
    if (_userEntities == nullptr || _userEntities->User.IsNull()) return;
    WearableOcclusionComponent worn;
    if (!_userEntities->User.TryGet(worn)) return;
    // The component holds a handle, so an asset destroyed while worn reads as null here and ends
    // in the return below.
    const WearableOcclusion* occlusion = worn.WearableOcclusion.Get();
    Engine::Mesh* mesh = occlusion != nullptr ? occlusion->Mesh.Get() : nullptr;
    Engine::Camera* camera = _camera.Get();
    Engine::Material* material = _material.Get();
    // Checked before the property block is touched; a non-null mesh also proves that occlusion is
    // non-null, which the two reads from it below rely on.
    if (mesh == nullptr || camera == nullptr || material == nullptr) return;
    const ShaderIds& ids = Ids();
    const Engine::Transform& eye = camera->transform();
    _propertyBlock.SetFloat(ids.scaleMultiplier, occlusion->ScaleMultiplier);
    _propertyBlock.SetFloat(ids.distanceFromCamera, occlusion->DistanceFromCamera);
    _propertyBlock.SetVector(ids.cameraForward, Direction(eye.forward()));
    _propertyBlock.SetVector(ids.cameraPosition, Direction(eye.position()));
    // Passing the camera limits the draw to it, so other cameras do not show the inside of the
    // mask.
    Engine::Graphics::DrawMesh(mesh, eye.localToWorldMatrix(), material, 0, camera, 0, &_propertyBlock);
}

} // namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh
