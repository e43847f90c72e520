#pragma once
// The two jobs of one verlet step. SimulateJob moves each particle by its velocity (the difference to its
// previous position), damped, plus gravity; ConstraintsJob then restores the rest distance between
// neighbours and straightens the chain, pass after pass, on one worker because every pass reads the
// neighbours it has just moved. Both work on native arrays owned by the simulation; either may also be
// run directly (tests, benchmarks).
#include <cstdint>

#include "engine/core/NativeArray.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Verrin::Verlet {

struct SimulateJob {
    Engine::NativeArray<Engine::Vector3> Positions;
    Engine::NativeArray<Engine::Vector3> PrevPositions;
    // World gravity already multiplied by the step time squared.
    Engine::Vector3 Gravity;
    float InverseDamping = 1.0f;

    void Execute(int32_t index) const;
};

struct ConstraintsJob {
    Engine::NativeArray<Engine::Vector3> Positions;
    // The rest distance, already scaled.
    float ParticleDistance = 0.0f;
    float BendingStiffness = 0.0f;
    Engine::Vector3 RootPosition;
    Engine::Quaternion RootRotation = Engine::Quaternion::identity();
    // Below 1: nothing is done.
    int32_t Iterations = 0;

    void Execute() const;
};

} // namespace Verrin::Verlet
