#pragma once
// A hand-placed box of the occlusion culling, in a scene or inside a dungeon tile: a culling zone
// (source 0) of the scene's renderer culling system holding the renderers listed on it, and the list
// of other zones and occlusion doorways to hide while a camera is inside it (OcclusionZoneCamera).
//
// While enabled it has a zone (ID; invalid while disabled or without a culling system) and is in
// OcclusionZoneManager's registry and octree. Its world box (Bounds) is the axis-aligned box around the
// eight corners of the local box turned by the object's rotation and moved to its position, the scale
// not applied; it is worked out on first use and kept, so a zone that moves later keeps its old box.
// Missing entries in its lists are skipped. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "game/dungeon/culling/ZoneID.h"

namespace WildWeave {

class OcclusionDoorway;

class OcclusionZone : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    OcclusionZone() = default;
    OcclusionZone(const OcclusionZone& other)
        : Engine::SceneComponent(other),
          Engine::IInjectableComponent(other),
          _includedRenderers(other._includedRenderers),
          _occludedZones(other._occludedZones),
          _occludedDoorways(other._occludedDoorways),
          _bounds(other._bounds) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetRendererCullingSystem(std::shared_ptr<RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

    Engine::Bounds Bounds();
    // The world box of a local box under a pose: the eight turned corners enclosed.
    static Engine::Bounds WorldBounds(const Engine::Bounds& local, Engine::Vector3 position, Engine::Quaternion rotation);

    ZoneID ID() const noexcept { return _id; }
    // The culling system its zone is in (null without one).
    const std::shared_ptr<WildWeave::RendererCullingSystem>& CullingSystem() const noexcept { return _rendererCullingSystem; }
    const std::vector<Engine::Handle<OcclusionZone>>& OccludedZones() const noexcept { return _occludedZones; }
    const std::vector<Engine::Handle<OcclusionDoorway>>& OccludedDoorways() const noexcept { return _occludedDoorways; }

    // Editor data.
    const Engine::Bounds& localBounds() const noexcept { return _bounds; }
    void SetLocalBounds(const Engine::Bounds& bounds) noexcept { _bounds = bounds; }
    std::vector<Engine::Renderer*> IncludedRenderers() const;
    void SetIncludedRenderers(const std::vector<Engine::Renderer*>& renderers);
    std::vector<OcclusionZone*> OccludedZonesList() const;
    void SetOccludedZones(const std::vector<OcclusionZone*>& zones);
    std::vector<OcclusionDoorway*> OccludedDoorwaysList() const;
    void SetOccludedDoorways(const std::vector<OcclusionDoorway*>& doorways);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    std::vector<Engine::Handle<Engine::Renderer>> _includedRenderers;
    std::vector<Engine::Handle<OcclusionZone>> _occludedZones;
    std::vector<Engine::Handle<OcclusionDoorway>> _occludedDoorways;
    Engine::Bounds _bounds{Engine::Vector3(0, 0, 0), Engine::Vector3(1, 1, 1)};
    std::shared_ptr<RendererCullingSystem> _rendererCullingSystem;
    std::optional<Engine::Bounds> _calculatedBounds;
    ZoneID _id;
    Engine::Subscription _rendererRemoved;
};

} // namespace WildWeave
