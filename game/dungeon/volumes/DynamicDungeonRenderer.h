#pragma once
// Lets the scene volume system light the renderer on its object from the baked probe grids: added to
// the system while enabled, removed (back to blended probes) when disabled. A static renderer is lit
// once, on the first cull after it was enabled. Without the system (a scene without the culling
// systems) it does nothing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/DynamicDungeonRenderers.h"

namespace WildWeave {

class SceneVolumeSystem;

class DynamicDungeonRenderer final : public Engine::SceneComponent,
                                     public Engine::IInjectableComponent,
                                     public IDynamicDungeonRenderer {
public:
    DynamicDungeonRenderer() = default;
    DynamicDungeonRenderer(const DynamicDungeonRenderer& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _isStatic(other._isStatic) {}
    ~DynamicDungeonRenderer() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Renderer* Renderer() const noexcept override { return _renderer.Get(); }
    bool IsStatic() const noexcept override { return _isStatic; }
    const std::shared_ptr<WildWeave::SceneVolumeSystem>& SceneVolumeSystem() const noexcept { return _sceneVolumeSystem; }

    // The setting: the renderer never moves.
    bool _isStatic = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::Renderer> _renderer;
    std::shared_ptr<WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    bool _added = false;
};

} // namespace WildWeave
