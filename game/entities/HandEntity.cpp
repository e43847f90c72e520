/*
 * A thin typed view of an entity: it keeps no state besides the handle, so every read reflects the
 * entity's components at that moment.
 */
#include "game/entities/HandEntity.h"

#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

Verrin::Input::InputSource& HandEntity::InputSource() const {
    return Entity.GetValue<Verrin::Input::InputSource>();
}

Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>& HandEntity::GrabHandler() const {
    return Entity.GetValue<Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>>();
}

bool HandEntity::IsGrabbing() const {
    return Entity.Has<Verrin::Entities::Components::Interaction::IsGrabbingComponent>();
}

bool HandComponentExtensions::IsHand(Verrin::Entities::Entity entity, HandEntity& handEntity) {
    if (entity.Has<HandComponent>()) {
        handEntity = HandEntity(entity);
        return true;
    }
    // The output is overwritten on failure too, so a hand left in the caller's variable from an
    // earlier call cannot be mistaken for a result.
    handEntity = HandEntity();
    return false;
}

} // namespace WildWeave
