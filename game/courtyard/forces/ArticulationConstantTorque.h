#pragma once
// Turns the articulated body of its own object with a constant torque every physics step while
// enabled (spinning parts), in world space or in the body's own frame when local. The body is the one
// on the object when the component wakes. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class ArticulationConstantTorque final : public Engine::SceneComponent {
public:
    ArticulationConstantTorque();
    static void CopyFields(const ArticulationConstantTorque& from, ArticulationConstantTorque& to);

    Engine::Vector3 Torque() const noexcept { return _torque; }
    void SetTorque(Engine::Vector3 torque) noexcept { _torque = torque; }
    bool _isLocal = false;

protected:
    void Awake() override { _articulationBody = GetComponent<Engine::ArticulationBody>(); }
    void FixedUpdate() override;

private:
    Engine::Vector3 _torque{};
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
};

} // namespace WildWeave
