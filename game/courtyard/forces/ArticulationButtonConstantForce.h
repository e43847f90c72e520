#pragma once
// The return spring of an articulated button, which weakens and strengthens with the world's gravity:
// while enabled its ForceMultiplier is the world's gravity multiplier (1 when the world has none), and
// follows each change of the world entity's GravityMultiplierComponent. Under zero gravity the button
// has no return force. Main thread only.
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class ArticulationButtonConstantForce final : public ArticulationConstantForce {
public:
    ArticulationButtonConstantForce();
    static void CopyFields(const ArticulationButtonConstantForce& from, ArticulationButtonConstantForce& to);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWorldGravityChanged(Verrin::Entities::Events::EntityComponentChangedEvent<GravityMultiplierComponent>& changed);

    bool _subscribed = false;
};

} // namespace WildWeave
