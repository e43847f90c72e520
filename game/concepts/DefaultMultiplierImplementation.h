#pragma once
// Turns the multiplier events into the stored multiplier, for every entity, while enabled: modify
// multiplies the current value (1 while absent), set stores the amount, revert goes back to 1 as its
// type says (nothing without a stored multiplier). Each listener takes the event (During band, order
// 0), so implementations of one concept that listen before it (order -100 or -99) can take it first;
// After listeners still run. Every write raises the multiplier's changed event. Place one in each scene
// in which multipliers change. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DefaultMultiplierImplementation : public Engine::SceneComponent {
public:
    ~DefaultMultiplierImplementation() override;

    static void OnModify(ModifyEntityMultiplierEvent& modify, Verrin::Entities::Entity entity);
    static void OnSet(SetEntityMultiplierEvent& set, Verrin::Entities::Entity entity);
    static void OnRevert(RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity entity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _implementing = false;
};

} // namespace WildWeave
