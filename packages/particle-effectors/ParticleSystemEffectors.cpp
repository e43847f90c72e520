/*
 * Drives effectors from the particle system's update callback. Each callback walks the listed and
 * mask-selected effectors, filters them by bounds, by a job still running and by elapsed time, and
 * schedules the rest. Two maps under the same identity key carry state between callbacks: the last
 * job's handle and the system time up to which an effector has been served.
 */
#include "packages/particle-effectors/ParticleSystemEffectors.h"

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/DictionaryExtensions.h"
#include "packages/particle-effectors/ParticleEffectorSystem.h"

namespace Verrin::ParticleEffectors {

namespace {
// The function-local static makes the registration happen once, however many components are
// constructed.
void RegisterSystemEffectorsCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ParticleSystemEffectors>(&ParticleSystemEffectors::CopyFields), true);
    (void)registered;
}

uint64_t KeyOf(const ParticleEffector& effector) {
    return Engine::Handle<ParticleEffector>(const_cast<ParticleEffector*>(&effector)).IdentityKey();
}
} // namespace

ParticleSystemEffectors::ParticleSystemEffectors() { RegisterSystemEffectorsCopy(); }

ParticleSystemEffectors::~ParticleSystemEffectors() { Unsubscribe(); }

// Copies the editor data alone; the subscription, job handles and recorded times belong to each
// component and are built up by its own callbacks.
void ParticleSystemEffectors::CopyFields(const ParticleSystemEffectors& from, ParticleSystemEffectors& to) {
    to._layerMask = from._layerMask;
    to._particleEffectors = from._particleEffectors;
}

void ParticleSystemEffectors::OnAfterClone(const Engine::ComponentRemap& remap) {
    for (Engine::Handle<ParticleEffector>& effector : _particleEffectors) effector = remap.Map(effector.Get());
}

bool ParticleSystemEffectors::HasActiveJob(const ParticleEffector& effector) const {
    return _activeJobHandles.contains(KeyOf(effector));
}

bool ParticleSystemEffectors::HasRecordedTime(const ParticleEffector& effector) const {
    return _prevTimes.contains(KeyOf(effector));
}

void ParticleSystemEffectors::Awake() {
    _particleSystem = sceneObject().GetComponent<Engine::ParticleSystem>();
    _particleSystemRenderer = sceneObject().GetComponent<Engine::ParticleSystemRenderer>();
}

void ParticleSystemEffectors::OnEnable() {
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return;
    system->AddUpdateJobCallback(
        Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleSystemEffectors::OnUpdateJob>(this));
    // Noted only once the callback is added, so Unsubscribe removes it from that very system and
    // does nothing when called again.
    _subscribed = system;
}

void ParticleSystemEffectors::OnDisable() { Unsubscribe(); }

void ParticleSystemEffectors::Unsubscribe() {
    if (Engine::ParticleSystem* system = _subscribed.Get())
        system->RemoveUpdateJobCallback(
            Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleSystemEffectors::OnUpdateJob>(this));
    _subscribed = nullptr;
    _activeJobHandles.clear();
    _activeJobHandlesOther.clear();
    // After enabling again the first visit records a fresh time, so the disabled span does not end
    // up in a step.
    _prevTimes.clear();
}

void ParticleSystemEffectors::OnUpdateJob(Engine::ParticleSystem& system) {
    if (system.particleCount() == 0) return;
    const Engine::ParticleSystemRenderer* renderer = _particleSystemRenderer.Get();
    // Without a renderer the box shrinks to a point at the system's position.
    const Engine::Bounds bounds =
        renderer != nullptr ? renderer->bounds() : Engine::Bounds(system.transform().position(), Engine::Vector3::zero());

    auto effectors = ParticleEffectorSystem::GetEffectors(&_particleEffectors, _layerMask);
    while (effectors.MoveNext()) {
        ParticleEffector* effector = effectors.Current();
        if (effector == nullptr || !effector->IntersectsWithBounds(bounds)) continue;
        const uint64_t key = KeyOf(*effector);
        const auto running = _activeJobHandles.find(key);
        // The recorded time stays as it is, so the next job makes up for the wait: recorded at
        // 2.0, busy at 2.1, it gets a step of 0.2 at 2.2.
        if (running != _activeJobHandles.end() && !running->second.IsCompleted()) continue;
        const float time = system.time();
        // Inserts only when the key is new. A first visit at 1.0 therefore yields a step of 0 and
        // is skipped below; a visit at 1.1 then schedules 0.1.
        const auto recorded = _prevTimes.try_emplace(key, time).first;
        float prev = recorded->second;
        // Moving both values back makes the step 0, so no effector is given a negative one.
        if (time < prev) {
            recorded->second = time;
            prev = time;
        }
        if (time - prev < MinTimeStep) continue;
        // Advanced before scheduling, so the interval counts as served even if the effector
        // returns no job.
        recorded->second = time;
        if (const std::optional<Engine::JobHandle> job = effector->ScheduleJob(system, time - prev))
            _activeJobHandles[key] = *job;
    }
    Common::RemoveWhere(_activeJobHandles, [](const auto& entry) { return entry.second.IsCompleted(); }, _activeJobHandlesOther);
}

} // namespace Verrin::ParticleEffectors
