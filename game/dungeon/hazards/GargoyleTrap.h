#pragma once
// A gargoyle that spits one projectile at the first thing on _layerMask to enter its trigger
// (forwarded by a TriggerBroadcaster aimed at this object): the projectile is made one unit from the
// gargoyle towards the target, with the gargoyle's rotation, turned to look at the target, and pushed
// along its own forward axis by _ProjectileForce (one step of continuous force). It fires once; later
// entries do nothing. Without a projectile template or a target, FireProjectile makes nothing.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "packages/common/assets/Prefab.h"

namespace TESSERA::Code::Snippets {

class GargoyleTrap : public Engine::SceneComponent, public ::WildWeave::TowerServices::ITriggerCasterReceiver {
public:
    // Closer than this, the target gives no direction.
    static constexpr float MinTargetDistance = 0.00001f;

    void OnTriggerCasterEnter(Engine::Collider& other) override;
    // The projectile made, or null.
    Engine::SceneObject* FireProjectile();

    bool HasFired() const noexcept { return _hasFired; }
    Engine::Transform* CurrentTarget() const noexcept { return _currentTarget.Get(); }

    // Editor data.
    Verrin::Common::Prefab _Projectile;
    float _ProjectileForce = 0.0f;
    Engine::LayerMask _layerMask;

private:
    Engine::Handle<Engine::Transform> _currentTarget;
    bool _hasFired = false;
};

} // namespace TESSERA::Code::Snippets
