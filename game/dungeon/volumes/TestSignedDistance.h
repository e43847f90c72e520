#pragma once
// A debug probe for the baked distances: every frame it asks the scene volume system `_sampleCount`
// times, at its own position, for the wall distance, the floor distance or both (`_mode`), and keeps
// the answers for the inspector; a query it does not make reads 3.4028235e38. A mode outside the three
// raises ArgumentException naming "_mode" (logged by the frame loop). The colour the editor draws the
// wall distance's sphere in is GizmoColor: green for a distance of 0 or more, blue for a negative one.
// Without the system it does nothing. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class SceneVolumeSystem;

class TestSignedDistance final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    enum class Mode : int32_t { Walls = 0, Floor = 1, WallsAndFloor = 2 };

    TestSignedDistance() = default;
    TestSignedDistance(const TestSignedDistance& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other), _sampleCount(other._sampleCount), _mode(other._mode) {}

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetSceneVolumeSystem(std::shared_ptr<SceneVolumeSystem> system) { _sceneVolumeSystem = std::move(system); }

    Engine::Color GizmoColor() const noexcept;

    int32_t _sampleCount = 1;
    Mode _mode = Mode::Walls;
    float _wallDistance = 0.0f;
    float _floorDistance = 0.0f;

protected:
    void Update() override;

private:
    std::shared_ptr<SceneVolumeSystem> _sceneVolumeSystem;
};

} // namespace WildWeave
