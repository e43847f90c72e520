#pragma once
// Draws the occlusion mesh of the wearable the player has on in front of the camera on its object. While
// enabled it takes part in the engine's once-per-frame before-render step: when the player's user entity
// has a WearableOcclusionComponent whose asset has a mesh, it sets "_ScaleMultiplier" and
// "_DistanceFromCamera" from the asset and "_CameraForward" and "_CameraPosition" (w 0) from the
// camera, and draws the mesh with its material at the camera's local-to-world matrix, layer 0, for that
// camera only. Taking the component away stops the draw from the next frame. Main thread only.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Entities {
class UserEntities;
}

namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {

class WearableOcclusionMesh : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterWearableOcclusionFieldTables();

public:
    WearableOcclusionMesh();

    void InjectMembers(Engine::DI::Injector& in) override;
    // The player's entities when no container injects them; set before the component is enabled.
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> userEntities) {
        _userEntities = std::move(userEntities);
    }
    void SetMaterial(Engine::Material* material) { _material = material; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeforeRender();

    Engine::Handle<Engine::Material> _material;
    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _joined = false;
};

} // namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh
