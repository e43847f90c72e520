#pragma once
// The default reaction to a push: while enabled it implements EntityPushedEvent on every entity (During
// band, order 0). An entity with a physics body (rigid or articulated) takes the force in the event's
// mode, at the source position when the event has one (so an off-centre push also turns it), else at
// its centre, and the event is consumed; without a body the event is left to other listeners.
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DefaultPushedEventImplementation : public Engine::SceneComponent {
public:
    ~DefaultPushedEventImplementation() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPushed(EntityPushedEvent& pushed, Verrin::Entities::Entity target);
    bool _listening = false;
};

} // namespace WildWeave
