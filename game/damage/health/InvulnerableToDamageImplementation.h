#pragma once
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"

namespace WildWeave {

// While enabled, damage to any entity with an enabled InvulnerableToDamageComponent is taken in the
// Before band (order 0): no health change, no body-part scaling, no propagation to parents. One in a
// scene serves every entity. Main thread only.
class InvulnerableToDamageImplementation : public Engine::SceneComponent {
public:
    ~InvulnerableToDamageImplementation() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void OnDamaged(EntityDamagedEvent& damaged);
    bool _listening = false;
};

} // namespace WildWeave
