#pragma once
// On a trigger collider in the well's shaft: a collider that enters and belongs to an entity held less
// than TimeSinceTossedThreshold seconds ago (game time; 0 while still held, never held counts as
// forever) raises ObjectThrownInWellEvent globally. The monitor of removed IsGrabbedComponent runs
// while the trigger is enabled. Main thread only.
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class WellTossTrigger final : public Engine::SceneComponent {
public:
    static constexpr float TimeSinceTossedThreshold = 4.0f;

    ~WellTossTrigger() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool _monitoring = false;
};

} // namespace WildWeave
