#pragma once
// Pushes the articulated body of its own object with a constant force every physics step while enabled:
// the springs that hold buttons out, the lift that keeps a golem upright. The force is world-space, or
// in the body's own frame when local; ForceMultiplier scales it (size and gravity handlers set it).
// The body is the one on the object when the component wakes. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class ArticulationConstantForce : public Engine::SceneComponent {
public:
    ArticulationConstantForce();
    // The tuning, not the body: a copy takes the body of its own object as it wakes.
    static void CopyFields(const ArticulationConstantForce& from, ArticulationConstantForce& to);

    Engine::Vector3 Force() const noexcept { return _force; }
    void SetForce(Engine::Vector3 force) noexcept { _force = force; }
    float ForceMultiplier() const noexcept { return _forceMultiplier; }
    void SetForceMultiplier(float multiplier) noexcept { _forceMultiplier = multiplier; }
    bool IsLocal() const noexcept { return _isLocal; }
    void SetIsLocal(bool local) noexcept { _isLocal = local; }

    void Awake() override { _articulationBody = GetComponent<Engine::ArticulationBody>(); }
    void FixedUpdate() override;

private:
    bool _isLocal = false;
    Engine::Vector3 _force{};
    float _forceMultiplier = 1.0f;
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
};

} // namespace WildWeave
