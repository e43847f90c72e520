#pragma once
// A scene component that bends the motion of particles near it. It does nothing by itself: a particle
// system with a ParticleSystemEffectors component asks the effectors that apply to it (listed there, or
// registered here on a layer its mask names) to schedule one per-particle job each step.
//
// An effector is in ParticleEffectorSystem's registry exactly while it is enabled; one freed without its
// disable callback reads as gone there. Main thread only; the jobs it schedules run on the job workers.
#include <cstdint>
#include <optional>

#include "engine/core/Jobs.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::ParticleEffectors {

class ParticleEffector : public Engine::SceneComponent {
public:
    // Particles per batch of every effector job.
    static constexpr int32_t MinIndicesPerJobCount = 1000;

    // The layers a ParticleSystemEffectors mask picks this effector by (editor data).
    int32_t Layers() const noexcept { return _layers.value; }
    Engine::LayerMask LayersMask() const noexcept { return _layers; }
    void SetLayers(Engine::LayerMask layers) noexcept { _layers = layers; }

    // The sort key of the registry, ascending. After changing it, call ParticleEffectorSystem::SetEffectorDirty.
    virtual int32_t Order() const = 0;
    virtual bool CanRunInEditMode() const { return true; }
    // Whether particles inside the world-space box can be reached at all.
    virtual bool IntersectsWithBounds(const Engine::Bounds& bounds) const = 0;
    // Schedules the per-particle job over the system's particles (no dependency) for a step of deltaTime
    // seconds of the system's own time. Only from the system's update-job callbacks (else the engine's
    // InvalidOperationException). None when there is nothing to do.
    virtual std::optional<Engine::JobHandle> ScheduleJob(Engine::ParticleSystem& particleSystem,
                                                         int32_t minIndicesPerJobCount, float deltaTime) = 0;

    // The job with the standard batch, only while this effector is active and enabled; else none.
    std::optional<Engine::JobHandle> ScheduleJob(Engine::ParticleSystem& particleSystem, float deltaTime);

protected:
    ParticleEffector() = default;
    void OnEnable() override;
    void OnDisable() override;
    static void CopyFields(const ParticleEffector& from, ParticleEffector& to) { to._layers = from._layers; }

private:
    Engine::LayerMask _layers;
};

} // namespace Verrin::ParticleEffectors
