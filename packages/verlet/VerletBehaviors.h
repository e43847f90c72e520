#pragma once
// The kinds of VerletSimulation::IBehavior a scene file chooses from.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/verlet/VerletSimulation.h"

namespace Verrin::Verlet {

// A plain rope: particle i starts i × initial distance below the root (world Y); nothing is driven.
class SimpleRopeBehavior final : public VerletSimulation::IBehavior {
public:
    void Initialize(const Engine::Pose& rootPose, std::vector<Engine::Vector3>& particlePositions) override;
    void OnNewPositions(const ParticlesArray&) override {}

    int32_t _particleCount = 10;
    float _initialDistance = 0.1f;
};

// A chain of bones, one particle per bone. Initialize notes, for every bone but the last, the direction
// to the next bone in that bone's own space (zero when the bones nearly coincide); each step puts every
// bone at its particle and turns all but the last so that noted direction points at the next particle,
// measured in the space of the first bone's parent. A destroyed bone is skipped.
class ArmatureVerletBehavior final : public VerletSimulation::IBehavior {
public:
    void Initialize(const Engine::Pose& rootPose, std::vector<Engine::Vector3>& particlePositions) override;
    void OnNewPositions(const ParticlesArray& positions) override;

    const std::vector<Engine::Vector3>& boneDirections() const noexcept { return _boneDirections; }

    std::vector<Engine::Handle<Engine::Transform>> _bones;
    std::vector<Engine::Vector3> _boneDirections;
};

} // namespace Verrin::Verlet
