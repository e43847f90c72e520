#pragma once
// Registers the camera on its object with the scene's renderer culling system while enabled, so that
// the zone providers and the culling pass run for it before it culls. Without a camera or a culling
// system (a scene without the installer) it does nothing. Main thread only.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace WildWeave {

class CullingCamera final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    CullingCamera() = default;
    CullingCamera(const CullingCamera& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetRendererCullingSystem(std::shared_ptr<RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<RendererCullingSystem> _rendererCullingSystem;
};

} // namespace WildWeave
