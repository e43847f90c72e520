#pragma once
// Makes scripted (artificial) grab handlers follow the entity components: an IsGrabbedComponent naming
// an entity with an ArtificialGrabHandler makes that handler take the object kinematically, and its
// removal makes it let go.
#include "engine/scene/SceneComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class GrabUnGrabArtificialGrabManager : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Grabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>& e, Verrin::Entities::Entity target);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>& e, Verrin::Entities::Entity target);
};

} // namespace WildWeave
