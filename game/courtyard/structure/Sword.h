#pragma once
// A brittle practice sword: its first hit on an object of `_layerMask` that belongs to an entity pushes
// that entity with an impulse of the collision's relative velocity at the first contact point, damages it
// from the sword's entity by `_DamageMultiplier` times the relative speed (Kinetic), makes the holding
// hand let go and removes the sword's object a second (game time) later. Later contacts in that second
// do nothing, so it hits once. Beside the sword's entity proxy and its Grabbable (both wired at
// creation). Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
// The resolver that wires an entity field.
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class Sword final : public Verrin::Common::WiredComponent<Sword> {
public:
    static constexpr float RemoveDelay = 1.0f;
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&Sword::_thisEntity),
                                          Verrin::Common::GetComponentAttribute(&Sword::_grabbable));
    }

    Sword();

    bool HasHit() const noexcept { return _hasHit; }

    // Editor data. The blade, radius and explosion force are kept for the scene data and not used.
    Engine::Handle<Engine::Transform> _SwordBlade;
    float _Radius = 1.0f;
    Engine::LayerMask _layerMask;
    float _ExplosionForce = 1.0f;
    float _DamageMultiplier = 4.0f;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Verrin::Entities::Entity _thisEntity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    bool _hasHit = false;
};

} // namespace WildWeave
