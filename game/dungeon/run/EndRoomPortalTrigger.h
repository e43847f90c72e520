#pragma once
// The end room's portal: a trigger the user stands in for _requiredDurationToTrigger seconds (unscaled,
// stopping while paused) to raise UserEnteredEndRoomPortalEvent on the null entity, once per scene.
// Only colliders on the layers of _layerMask count, and only one at a time: leaving before the time is
// up cancels the wait and lets the portal particles emit again; once fired the portal stays fired.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace WildWeave {

class EndRoomPortalTrigger final : public Engine::SceneComponent {
public:
    EndRoomPortalTrigger();
    static void CopyFields(const EndRoomPortalTrigger& from, EndRoomPortalTrigger& to);

    bool HasEntered() const noexcept { return _hasEntered; }
    bool EventTriggered() const noexcept { return _eventTriggered; }

    // Editor data.
    Engine::LayerMask layerMask() const noexcept { return _layerMask; }
    void SetLayerMask(Engine::LayerMask mask) noexcept { _layerMask = mask; }
    Engine::ParticleSystem* particleSystem() const noexcept { return _particleSystem.Get(); }
    void SetParticleSystem(Engine::ParticleSystem* particles) noexcept { _particleSystem = particles; }
    float requiredDurationToTrigger() const noexcept { return _requiredDurationToTrigger; }
    void SetRequiredDurationToTrigger(float seconds) noexcept { _requiredDurationToTrigger = seconds; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void OnDestroy() override { _delayedInvoke.Cancel(); }

private:
    bool Counts(const Engine::Collider& other) const;
    void Fire();
    void SetEmission(bool on);

    Engine::LayerMask _layerMask{~0};
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    float _requiredDurationToTrigger = 1.0f;
    bool _hasEntered = false;
    bool _eventTriggered = false;
    Verrin::Common::DelayedInvoke _delayedInvoke;
};

} // namespace WildWeave
