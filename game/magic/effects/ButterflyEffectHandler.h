#pragma once
// Turns a hit entity into butterflies: the butterfly template is spawned as a new entity where the
// entity's object stands, spawned by the entity, and the entity's scene object is switched off. The
// entity itself stays, and nothing is undone when the marker goes. An entity without a scene object
// is left alone. Transmutation magic. Main thread only.
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave {

class ButterflyEffectHandler final : public BaseMagicEffectHandler<ButterflyDisintegrateComponent> {
public:
    Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return Verrin::Entities::Components::MagicImmunities::Transmutation;
    }

    // Editor data.
    void SetButterflyEffect(Verrin::Common::Prefab butterflyEffect) { _butterflyEffect = butterflyEffect; }

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void OnEndEffect(Verrin::Entities::Entity) override {}

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    Verrin::Common::Prefab _butterflyEffect;
};

} // namespace WildWeave
