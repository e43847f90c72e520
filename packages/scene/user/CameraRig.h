#pragma once
// The root component of every rig template: its head camera and the transforms the hands are placed
// under (set in the editor). A copy of the rig points at the copies of its own tree.
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::Scene::User {

class CameraRig : public Engine::SceneComponent {
public:
    CameraRig();
    CameraRig(const CameraRig& other) = default;

    Engine::Camera* Camera() const { return _camera.Get(); }
    Engine::Transform* LeftHandContainer() const { return _leftHandContainer.Get(); }
    Engine::Transform* RightHandContainer() const { return _rightHandContainer.Get(); }

    // Editor data.
    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    void SetHandContainers(Engine::Transform* leftHandContainer, Engine::Transform* rightHandContainer) {
        _leftHandContainer = leftHandContainer;
        _rightHandContainer = rightHandContainer;
    }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::Transform> _leftHandContainer;
    Engine::Handle<Engine::Transform> _rightHandContainer;
};

} // namespace Verrin::Scene::User
