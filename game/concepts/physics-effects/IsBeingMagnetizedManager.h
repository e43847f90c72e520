#pragma once
// A magnetized object does not hurt the user: while an entity carries IsBeingMagnetizedComponent, every
// UserCollisionDamage on its scene object or below (inactive ones too) is switched off (DONotRunCode),
// and switched on again when the marker goes. While enabled it listens to the marker on every entity
// (After band, order 0).
#include "engine/scene/SceneComponent.h"
#include "game/concepts/physics-effects/IsBeingMagnetizedComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class IsBeingMagnetizedManager : public Engine::SceneComponent {
public:
    ~IsBeingMagnetizedManager() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingMagnetizedComponent>&,
                 Verrin::Entities::Entity entity);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingMagnetizedComponent>&,
                   Verrin::Entities::Entity entity);
    static void SetDoNotRunCode(Verrin::Entities::Entity entity, bool value);
    bool _listening = false;
};

} // namespace WildWeave
