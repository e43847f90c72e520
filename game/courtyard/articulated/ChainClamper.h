#pragma once
// Keeps a chain from whipping about: every physics step each joint speed of the whole articulation its
// object's body belongs to is clamped to plus or minus _clampForce (the joint's units per second:
// radians for turning joints, metres for sliding ones). Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class ChainClamper final : public Engine::SceneComponent {
public:
    ChainClamper();

    // Editor data.
    float _clampForce = 5.0f;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::ArticulationBody> _parentBody;
    std::vector<Engine::ArticulationBody*> _links; // frame-local
};

} // namespace WildWeave
