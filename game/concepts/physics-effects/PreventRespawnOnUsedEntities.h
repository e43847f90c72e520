#pragma once
// Keeps used entities from respawning: while an entity carries IsBeingUsedComponent, and for its
// RespawnDelayDurationComponent's DelayDuration (read as it stops being used; the component's default
// without one) of scaled time after, it requests PreventRespawnComponent on it, keyed by this service.
// Used again within the delay, the pending withdrawal is cancelled. While enabled it listens to the
// marker on every entity; disabled, it withdraws what it still holds. Main thread only.
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class PreventRespawnOnUsedEntities : public Engine::SceneComponent {
public:
    ~PreventRespawnOnUsedEntities() override;

    // Whether the service holds a request on the entity now.
    bool IsPreventing(Verrin::Entities::Entity entity) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Held {
        Verrin::Entities::Entity entity;
        // Pending once the entity stopped being used.
        Verrin::Common::DelayedInvoke withdrawal;
    };

    void OnUsed(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingUsedComponent>&, Verrin::Entities::Entity entity);
    void OnUnused(Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingUsedComponent>&, Verrin::Entities::Entity entity);
    void Withdraw(Verrin::Entities::Entity entity);
    Held* Find(Verrin::Entities::Entity entity);

    std::vector<Held> _held;
    bool _listening = false;
};

} // namespace WildWeave
