#pragma once
// Makes its object's entity immune to magic while features of it are reserved: while enabled it listens
// to the reservation changes of each configured feature, and on any change requests the OR of the
// immunities of every configured feature now reserved (under this component as key), or withdraws its
// request when none is. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "packages/entities/components/MagicImmunities.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class FeatureReservationMagicImmunity : public Engine::SceneComponent {
public:
    struct FeatureTypeImmunities {
        Engine::Handle<::WildWeave::FeatureType> FeatureType;
        Verrin::Entities::Components::MagicImmunities MagicImmunities = Verrin::Entities::Components::MagicImmunities::None;
    };

    ~FeatureReservationMagicImmunity() override;

    // Editor data.
    std::vector<FeatureTypeImmunities> _featureTypeImmunities;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReservationChanged(Verrin::Entities::Entity entity, const FeatureType* featureType, bool isReserved,
                              FeatureReservation* reservation);

    Verrin::Entities::Entity _entity;
    // The entity and features subscribed, so that a change of the editor data while enabled is undone correctly.
    Verrin::Entities::Entity _subscribedEntity;
    std::vector<Engine::Handle<FeatureType>> _subscribed;
};

} // namespace WildWeave
