#pragma once
// A piece of the room that falls loose when its entity dies: while enabled, the entity's death (after
// band, order 0) makes _rigidbody non-kinematic and detaches the body's transform to the scene root.
// A body destroyed meanwhile is skipped. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Explosive {

class EnvironmentMechanism : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    EnvironmentMechanism();
    ~EnvironmentMechanism() override;
    static void CopyFields(const EnvironmentMechanism& from, EnvironmentMechanism& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    Engine::Handle<Engine::RigidBody> _rigidbody;

    void OnEntityEvent(::WildWeave::EntityKilledEvent& killed, Verrin::Entities::Entity target,
                       Verrin::Entities::Entity source);
    // Finds the entity of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace Verrin::WildWeave::Explosive
