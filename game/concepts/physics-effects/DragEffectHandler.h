#pragma once
// Applies DragEffectComponent to the entity's physics body (rigid or articulated). While enabled it
// listens to the component on every entity (After band, order 0).
//
// Added to an entity with a body: the body's drag and angular drag are kept on the entity as
// PreviousDragComponent and replaced by the component's. Removed: a body gets the kept values back, or
// drag 0 and angular drag 0.05 when none were kept; the kept values go either way. Disabling the handler
// restores nothing: the values come back when the component goes.
#include "engine/scene/SceneComponent.h"
#include "game/item-drops/DragEffectComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class DragEffectHandler : public Engine::SceneComponent {
public:
    static constexpr float DefaultDrag = 0.0f;
    static constexpr float DefaultAngularDrag = 0.05f;

    struct PreviousDragComponent {
        float DragAmount = 0.0f;
        float AngularDragAmount = 0.0f;
    };

    ~DragEffectHandler() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<DragEffectComponent>& added,
                 Verrin::Entities::Entity entity);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<DragEffectComponent>&,
                   Verrin::Entities::Entity entity);
    bool _listening = false;
};

} // namespace WildWeave
