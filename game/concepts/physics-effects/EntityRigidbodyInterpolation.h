#pragma once
// Interpolates the rigid bodies of entities marked PhysicsInterpolatedComponent (articulated bodies are
// left alone). While enabled it listens to the marker on every entity (After band, order 0).
//
// Marked: a body that already interpolates or extrapolates keeps that mode on the entity as
// PrevInterpolation; the body takes `_interpolation`. Unmarked: the body gets the kept mode back (and
// PrevInterpolation goes), or no interpolation when none was kept.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/physics-effects/PhysicsInterpolatedComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class EntityRigidbodyInterpolation : public Engine::SceneComponent {
public:
    struct PrevInterpolation {
        Engine::RigidbodyInterpolation Interpolation = Engine::RigidbodyInterpolation::None;
    };

    ~EntityRigidbodyInterpolation() override;

    // Editor data.
    void SetInterpolation(Engine::RigidbodyInterpolation value) noexcept { _interpolation = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<PhysicsInterpolatedComponent>&,
                 Verrin::Entities::Entity entity);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<PhysicsInterpolatedComponent>&,
                   Verrin::Entities::Entity entity);

    Engine::RigidbodyInterpolation _interpolation = Engine::RigidbodyInterpolation::Interpolate;
    bool _listening = false;
};

} // namespace WildWeave
