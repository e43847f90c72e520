#pragma once
// Opts the particle system on its own object in to particle effectors. Each time the system schedules
// its update jobs (AddUpdateJobCallback), while it holds particles, the effectors listed here and then
// the registered ones on a layer of the mask are visited (one in both is visited twice); each whose
// IntersectsWithBounds accepts the renderer's world bounds schedules its job with the system time gone
// by since its last job:
//   - an effector whose last job is still running is skipped this step;
//   - the first visit only records the time, so an effector acts from its second step on;
//   - a time earlier than the recorded one (the system restarted or looped) is recorded and skipped;
//   - a step under 1e-6 s is skipped (the second visit in one step).
// Disabling forgets the jobs and the recorded times. Without a particle system on its object nothing is
// done. Main thread only; the effectors' jobs run on the job workers.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/particle-effectors/ParticleEffector.h"

namespace Verrin::ParticleEffectors {

class ParticleSystemEffectors : public Engine::SceneComponent {
public:
    static constexpr float MinTimeStep = 1e-6f;

    ParticleSystemEffectors();
    // Also freed without its disable callback (an engine reset): the system must not keep the callback.
    ~ParticleSystemEffectors() override;

    // Editor data.
    Engine::LayerMask layerMask() const noexcept { return _layerMask; }
    void SetLayerMask(Engine::LayerMask mask) noexcept { _layerMask = mask; }
    const std::vector<Engine::Handle<ParticleEffector>>& particleEffectors() const noexcept { return _particleEffectors; }
    void SetParticleEffectors(std::vector<Engine::Handle<ParticleEffector>> effectors) { _particleEffectors = std::move(effectors); }

    // What the component holds for an effector: a job scheduled (not yet pruned) and the recorded time.
    bool HasActiveJob(const ParticleEffector& effector) const;
    bool HasRecordedTime(const ParticleEffector& effector) const;

    static void CopyFields(const ParticleSystemEffectors& from, ParticleSystemEffectors& to);
    // Effectors within the copied tree become the copy's.
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateJob(Engine::ParticleSystem& system);
    void Unsubscribe();

    Engine::LayerMask _layerMask;
    std::vector<Engine::Handle<ParticleEffector>> _particleEffectors;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::Handle<Engine::ParticleSystemRenderer> _particleSystemRenderer;
    // The system the callback was added to.
    Engine::Handle<Engine::ParticleSystem> _subscribed;
    // Keyed by the effector's handle identity.
    std::unordered_map<uint64_t, Engine::JobHandle> _activeJobHandles;
    std::unordered_map<uint64_t, Engine::JobHandle> _activeJobHandlesOther;
    std::unordered_map<uint64_t, float> _prevTimes;
};

} // namespace Verrin::ParticleEffectors
