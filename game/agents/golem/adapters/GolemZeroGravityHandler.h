#pragma once
// Switches the golem's support forces off while its entity has zero gravity (ZeroGravityComponent
// added) and on again when it is removed (After band, order 0). The mover stops leaning the upper body
// by itself meanwhile. Namespace Verrin::WildWeave::Agents::Golem. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemZeroGravityHandler : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    using Added = ::Verrin::Entities::Events::EntityComponentAddedEvent<::Verrin::Entities::Components::ZeroGravityComponent>;
    using Removed = ::Verrin::Entities::Events::EntityComponentRemovedEvent<::Verrin::Entities::Components::ZeroGravityComponent>;

    GolemZeroGravityHandler();
    GolemZeroGravityHandler(const GolemZeroGravityHandler& other);
    ~GolemZeroGravityHandler() override;
    static void CopyFields(const GolemZeroGravityHandler& from, GolemZeroGravityHandler& to);

    // Finds the golem's entity on this object or above it.
    void Run() override;

    // Editor data.
    std::vector<Engine::Handle<::WildWeave::ArticulationConstantForce>> _articulationConstantForces;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Added& added);
    void OnRemoved(Removed& removed);
    void SetForcesEnabled(bool enabled);

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Agents::Golem
