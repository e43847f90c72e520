#pragma once
// Friction concept. While enabled: a change of a friction concept's multiplier is copied to the owner's
// FrictionMultiplierComponent (During -99, consumed); its first addition gives the owner a material
// override on every collider of its object and child objects (priority 0); a change to m recomputes it,
// and a value within 0.1 of 1 first reverts the owner's friction (its child entities' friction concepts
// included) and then lays a fresh override. A Revert of a friction concept reverts the owner's friction
// and leaves the event to the default implementation. The override replaces the colliders' friction:
// 0.6 x m up to 1, then 0.6 + 0.4 x min(m - 1, 1); combine minimum below 0.9, maximum above 1.1, average
// between. Main thread only.
// The stored override takes its overrider off the colliders of the owner's object when the component is
// removed or replaced (also when the owner goes), so no collider keeps a freed overrider. Reverting an
// owner reverts its child entities' friction concepts, which reach the revert again; each call works on
// its own stretch of the shared entity list.
#include <memory>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "packages/common/physics/PhysicMaterialOverrider.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Engine {
class Collider;
}

namespace WildWeave {

class DefaultFrictionConceptImplementation : public Engine::SceneComponent {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    using FrictionChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<FrictionMultiplierComponent>;
    using FrictionAddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<FrictionMultiplierComponent>;

    class FrictionPhysicsMaterialOverrider final : public Verrin::Common::PhysicMaterialOverrider {
    public:
        float Friction() const noexcept { return _friction; }
        // Stores the multiplier and recomputes every collider the overrider is on.
        void SetFriction(float friction);

        // The friction that a multiplier gives, and its combine mode.
        static float FrictionOf(float multiplier) noexcept;
        static Engine::PhysicMaterialCombine CombineOf(float multiplier) noexcept;

        void ModifyDynamicFriction(const Engine::Collider&, float& dynamicFriction) override;
        void ModifyStaticFriction(const Engine::Collider&, float& staticFriction) override;
        void OverrideFrictionCombine(const Engine::Collider&, Engine::PhysicMaterialCombine& frictionCombine) override;

    private:
        float _friction = 1.0f;
    };

    // The owner's override. Dropping it takes the overrider off the colliders it is still on.
    struct StoredFrictionOverride {
        std::shared_ptr<FrictionPhysicsMaterialOverrider> Overrider;
        void Dispose(Verrin::Entities::Entity entity) const;
    };

    ~DefaultFrictionConceptImplementation() override;

    // An override on the entity's colliders (replacing an earlier one); nothing without a scene object.
    void AddMaterialOverride(Verrin::Entities::Entity entity);
    // Reverts the friction concepts of the entity's child entities and drops its override.
    void RevertFriction(Verrin::Entities::Entity entity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
    void OnFrictionChanged(FrictionChangedEvent& changed, Verrin::Entities::Entity owner);
    void OnFrictionAdded(FrictionAddedEvent& added, Verrin::Entities::Entity owner);
    void OnRevert(RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity conceptEntity);

    std::vector<Verrin::Entities::Entity> _childrenEntities;
    bool _implementing = false;
};

} // namespace WildWeave
